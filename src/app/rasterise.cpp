// quenzo-rasterise RESOURCES OUT SCALE...: the package's drawings as pictures at each scale, made
// when the app is built so that a run at those scales never loads librsvg.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/render/Assets.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: quenzo-rasterise RESOURCES OUT SCALE...\n");
        return 2;
    }
    std::vector<int> scales;
    for (int i = 3; i < argc; ++i) {
        int s = std::atoi(argv[i]);
        if (s < 1 || s > 4) {
            std::fprintf(stderr, "quenzo-rasterise: a scale is a whole number from 1 to 4, not %s\n", argv[i]);
            return 2;
        }
        scales.push_back(s);
    }
    if (!render::Assets::rasterise(argv[1], argv[2], scales)) {
        std::fprintf(stderr, "quenzo-rasterise: could not rasterise %s into %s\n", argv[1], argv[2]);
        return 1;
    }
    return 0;
}
