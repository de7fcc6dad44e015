/*
 * Registers the three readings by name, so the scene file can set them.
 */
#include "game/flow/TimeHandler.h"

namespace lg {

void TimeHandler::describe(FieldList<TimeHandler>& f) {
    f.field("f_Seconds", &TimeHandler::f_Seconds);
    f.field("f_Munites", &TimeHandler::f_Munites);
    f.field("f_Miliseconds", &TimeHandler::f_Miliseconds);
}

} // namespace lg
