// Builds the shipped assets that the manifests describe instead of naming a file: placeholder
// pictures, tones and spoken voices, into the build's generated folder. What is already there
// from the same description is kept, so a rebuild redoes nothing.
//
//   vantor-assetgen --assets DIR --out DIR [--jobs N] [--font FILE]
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <iostream>
#include <thread>

#include "generator.h"

int main(int argc, char** argv) {
    std::filesystem::path assets, out;
    std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--assets") assets = argv[i + 1];
        else if (a == "--out") out = argv[i + 1];
        else if (a == "--font") font = argv[i + 1];
        else if (a == "--jobs") jobs = std::max(1, std::atoi(argv[i + 1]));
    }
    if (assets.empty() || out.empty()) {
        std::cerr << "usage: vantor-assetgen --assets DIR --out DIR [--jobs N] [--font FILE]\n";
        return 2;
    }
    IMG_Init(IMG_INIT_PNG);  // before the drawing threads, which all save PNGs
    if (TTF_Init() != 0) {
        std::cerr << "vantor-assetgen: SDL_ttf: " << TTF_GetError() << "\n";
        return 1;
    }
    int status = assetgen::Generator(assets, out, font, jobs).run();
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return status;
}
