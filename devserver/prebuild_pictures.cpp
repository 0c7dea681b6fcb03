// quenzo-demo-pictures DEMO OUT: the pictures the demo data names, drawn when the server is built.
#include <cstdio>

#include "devserver/DemoImages.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: quenzo-demo-pictures DEMO OUT\n");
        return 2;
    }
    if (!devserver::DemoImages::prebuild(argv[1], argv[2])) {
        std::fprintf(stderr, "quenzo-demo-pictures: could not draw the pictures of %s into %s\n", argv[1], argv[2]);
        return 1;
    }
    return 0;
}
