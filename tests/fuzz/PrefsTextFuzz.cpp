// The preference store's text against any bytes: a good text reads back to what it encodes,
// and a store opened on it never loses a value it takes afterwards.

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/PrefsText.h"
#include "platform/headless/MemoryPrefs.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const lg::PrefsText::Parsed parsed = lg::PrefsText::parse(text);
    if (parsed.error) {
        if (!parsed.values.empty() || parsed.error->line < 1 || parsed.error->column < 1) std::abort();
    } else {
        const std::string encoded = lg::PrefsText::encode(parsed.values);
        const lg::PrefsText::Parsed again = lg::PrefsText::parse(encoded);
        if (again.error || again.values != parsed.values) std::abort();
    }

    lg::Log log;
    auto backend = std::make_unique<lg::platform::MemoryPrefsBackend>(text);
    lg::platform::MemoryPrefsBackend& store = *backend;
    lg::Prefs prefs(std::move(backend), log);
    prefs.setInt("fuzz", 7);
    const lg::PrefsText::Parsed saved = lg::PrefsText::parse(store.contents().value_or(""));
    if (saved.error || saved.values.at("fuzz") != 7) std::abort();
    return 0;
}
