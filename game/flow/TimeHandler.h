#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace lg {

// A clock's three readings kept in the scene file. Nothing in the game reads or writes them.
class TimeHandler : public Component {
  public:
    static constexpr const char* kTypeName = "TimeHandler";
    static void describe(FieldList<TimeHandler>& f);

    float f_Seconds = 50;
    float f_Munites = 0;
    float f_Miliseconds = 0;
};

} // namespace lg
