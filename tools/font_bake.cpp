// Bakes the game's font: every character of the string tables (and printable ASCII) into one
// signed-distance glyph atlas, so the game reads a small checked file and parses no font.
//   font_bake --strings DIR --out FILE [--em PIXELS] [--spread PIXELS] [--width PIXELS] FONT...
//   font_bake --strings DIR --each-language FOLDER [...] FONT...
// --each-language bakes one file per table, FOLDER/glyphs-TAG.lgf, with that table's characters
// and English's (the words beneath any it lacks): a page downloads only its family's.
// Each character comes from the first FONT that has it: the cartoon font first, then the
// fallbacks for the alphabets and scripts it lacks.

#include "tools/CommandArgs.h"
#include "tools/FontBaker.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>

namespace {

int fail(const std::string& message) {
    std::cerr << "font_bake: " << message << '\n';
    return 1;
}

void collectTexts(const nlohmann::json& value, std::vector<std::string>& texts) {
    if (value.is_string()) texts.push_back(value.get<std::string>());
    if (value.is_object() || value.is_array())
        for (const auto& item : value)
            collectTexts(item, texts);
}

using Tables = std::map<std::string, std::vector<std::string>>; // texts by language tag

bool readTables(const std::filesystem::path& folder, Tables& tables, std::string& error) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
        if (table.is_discarded()) {
            error = entry.path().string() + ": not JSON";
            return false;
        }
        collectTexts(table, tables[entry.path().stem().string()]);
    }
    if (ec) error = folder.string() + ": " + ec.message();
    return !ec;
}

// The files to bake, by path, each with the texts it must draw.
std::map<std::filesystem::path, std::vector<std::string>> bakesOf(const Tables& tables,
                                                                  const std::string& out, bool perLanguage) {
    std::map<std::filesystem::path, std::vector<std::string>> bakes;
    const auto english = tables.find("en");
    for (const auto& [tag, texts] : tables) {
        auto& file = bakes[perLanguage ? std::filesystem::path(out) / ("glyphs-" + tag + ".lgf")
                                       : std::filesystem::path(out)];
        file.insert(file.end(), texts.begin(), texts.end());
        if (perLanguage && english != tables.end())
            file.insert(file.end(), english->second.begin(), english->second.end());
    }
    return bakes;
}

int bake(const lg::tools::FontBakeOptions& options, const std::vector<std::string>& texts,
         const std::filesystem::path& outPath) {
    std::vector<std::uint8_t> bytes;
    lg::tools::FontBakeReport report;
    std::string error;
    if (!lg::tools::bakeFont(options, lg::tools::charactersOf(texts), bytes, report, error)) {
        for (char32_t c : report.missing)
            std::cerr << "font_bake: no font has U+" << std::hex << static_cast<unsigned>(c) << std::dec
                      << '\n';
        return fail(error);
    }
    std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) return fail(outPath.string() + ": cannot write");
    std::cout << "font_bake: " << outPath.filename().string() << ": " << report.glyphs << " glyphs (";
    for (std::size_t i = 0; i < report.glyphsPerFont.size(); ++i)
        std::cout << (i ? ", " : "") << report.glyphsPerFont[i] << " from "
                  << std::filesystem::path(options.fonts[i]).filename().string();
    std::cout << "), " << report.kerningPairs << " kerning pairs, atlas " << report.atlasWidth << "x"
              << report.atlasHeight << ", " << bytes.size() << " bytes\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    lg::tools::CommandArgs args(argc, argv);
    const std::string strings = args.value("--strings"), outPath = args.value("--out");
    const std::string folder = args.value("--each-language");
    if (!args.ok() || strings.empty() || outPath.empty() == folder.empty() || args.words().empty())
        return fail("usage: font_bake --strings DIR (--out FILE | --each-language FOLDER) FONT...");
    Tables tables;
    std::string error;
    if (!readTables(strings, tables, error)) return fail(error);
    if (tables.empty()) return fail(strings + ": no string table");

    lg::tools::FontBakeOptions options;
    options.fonts = args.words();
    // Smaller settings make the fuzz target's seeds.
    try {
        if (args.has("--em")) options.pixelsPerEm = std::stof(args.value("--em"));
        if (args.has("--spread")) options.spreadPixels = std::stoi(args.value("--spread"));
        if (args.has("--width")) options.atlasWidth = std::stoi(args.value("--width"));
    } catch (const std::exception&) {
        return fail("--em, --spread and --width take numbers");
    }
    for (const auto& [path, texts] : bakesOf(tables, folder.empty() ? outPath : folder, !folder.empty()))
        if (const int failed = bake(options, texts, path)) return failed;
    return 0;
}
