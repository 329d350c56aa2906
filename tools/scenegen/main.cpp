// Writes the app's scenes and the manifest of the assets they name, from the card catalogue and
// the layout in this folder. Usage: scenegen OUTPUT_DIR (normally assets/); with --check, compares
// instead of writing and fails when the files there are out of date; --no-templates writes the
// main scene in full, without template blocks. scenegen --expand FILE
// prints a scene file with its template blocks expanded. scenegen --check-layout checks the
// layout's data (screen_layout.json) against its rules; the build runs it.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "asset_list.h"
#include "main_scene.h"
#include "screen_layout.h"
#include "template_writer.h"
#include "platform/scene/scene_templates.h"

namespace fs = std::filesystem;

namespace {

std::string render(const scenegen::json& j) { return j.dump(1) + "\n"; }

bool emit(const fs::path& file, const std::string& text, bool check) {
    if (check) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        if (ss.str() == text) return true;
        std::cerr << file.string() << " is out of date: run make scenes\n";
        return false;
    }
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

// A scene file with its blocks expanded, as the reader sees it, for a person to read.
int printExpanded(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    if (!in) {
        std::cerr << "scenegen: cannot read " << file.string() << "\n";
        return 1;
    }
    vantor::TemplateExpansion e = vantor::expandTemplates(ss.str(), file.string());
    for (auto& line : e.errors) std::cerr << line << "\n";
    if (!e.ok()) return 1;
    std::cout << render(scenegen::json::parse(e.text));
    return 0;
}

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--expand") return printExpanded(argv[2]);
    if (argc == 2 && std::string(argv[1]) == "--check-layout") {
        // The build runs this: a layout that breaks its rules stops it, saying which rule.
        try {
            scenegen::screenLayout();
            return 0;
        } catch (const std::exception& e) {
            std::cerr << "scenegen: " << e.what() << "\n";
            return 1;
        }
    }
    bool check = false, templates = true;
    fs::path out;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--check") check = true;
        else if (a == "--no-templates") templates = false;
        else out = a;
    }
    if (out.empty()) {
        std::cerr << "usage: scenegen [--check] [--no-templates] ASSET_DIR | scenegen --expand SCENE_FILE | scenegen --check-layout\n";
        return 2;
    }
    try {
        scenegen::AssetList assets(out);
        // The main scene is written with templates, checked to read back as the scene built
        // here; --no-templates writes it out in full. The title is short and stays as it reads
        // (the web page draws it before the program loads).
        std::string title = render(scenegen::buildTitleScene(assets));
        scenegen::json built = scenegen::buildMainScene(assets);
        std::string main = templates ? scenegen::writeScene(built, "Main.json") : render(built);
        bool ok = emit(out / "scenes" / "Title.json", title, check);
        ok &= emit(out / "scenes" / "Main.json", main, check);
        ok &= emit(out / "scenes" / "scenes.json", render(scenegen::json::array({"Title", "Main"})), check);
        ok &= emit(out / "manifests" / "scenes.sprites.json", render(assets.spritesJson()), check);
        ok &= emit(out / "manifests" / "scenes.sounds.json", render(assets.soundsJson()), check);
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "scenegen: " << e.what() << "\n";
        return 1;
    }
}
