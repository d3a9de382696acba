// tavik-artwork: draws the ten display pictures and the application icon and writes
// them as PNG (and ICO) files with libpng, plus the composed screens for the documentation.
//
//   tavik-artwork --assets DIR [--docs DIR] [--fonts DIR]
//
// Same fonts, same Qt: byte-identical files.
#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>

#include "tools/artwork/layers.h"
#include "tools/artwork/pngio.h"
#include "tools/artwork/text.h"

namespace fs = std::filesystem;
using namespace art;

namespace art {
Fonts Fonts::load(const QString &dir) {
    Fonts f;
    f.word = loadFont(dir + QStringLiteral("/lato/Lato-BlackItalic.ttf"));
    f.caption = loadFont(dir + QStringLiteral("/roboto/unhinted/RobotoCondensed-BoldItalic.ttf"));
    f.title = loadFont(dir + QStringLiteral("/roboto/unhinted/RobotoTTF/Roboto-BoldItalic.ttf"));
    f.logo = loadFont(dir + QStringLiteral("/roboto/unhinted/RobotoTTF/Roboto-Black.ttf"));
    return f;
}
}  // namespace art

namespace {

using Rgba = std::vector<uint8_t>;

// Source-over of straight RGBA layers onto an opaque base, 8 bits, as the window composes them.
Rgba compose(const Rgba &base, const std::vector<const Rgba *> &layers) {
    Rgba out = base;
    for (const Rgba *l : layers) {
        for (size_t i = 0; i < out.size(); i += 4) {
            const int a = (*l)[i + 3];
            if (a == 0) continue;
            for (int c = 0; c < 3; ++c)
                out[i + c] = uint8_t(((*l)[i + c] * a + out[i + c] * (255 - a) + 127) / 255);
        }
    }
    return out;
}

// The window's view of a picture: rows 10..1069.
Rgba windowView(const Rgba &pic) {
    return Rgba(pic.begin() + 10 * kWidth * 4, pic.begin() + 1070 * kWidth * 4);
}

int run(const std::string &assets, const std::string &docs, const QString &fontDir) {
    const Fonts fonts = Fonts::load(fontDir);
    std::map<std::string, Rgba> pics;

    if (zones().size() != tavik::ZoneCount) throw std::runtime_error("a zone has no geometry");
    // The zone layers on a second thread while this one draws the background and warning.
    std::map<std::string, Rgba> zonePics;
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            for (const Zone &z : zones()) {
                const tavik::SockZone &zone = tavik::SockZones[z.zone];
                zonePics[zone.failLayer] = drawZoneLayer(z, false, fonts).toRgba8();
                zonePics[zone.passLayer] = drawZoneLayer(z, true, fonts).toRgba8();
            }
        } catch (...) {
            failure = std::current_exception();
        }
    });
    pics["backgroundImage"] = drawBackground(fonts).toRgba8();
    pics["FailError"] = drawFailError(fonts).toRgba8();
    worker.join();
    if (failure) std::rethrow_exception(failure);
    pics.insert(zonePics.begin(), zonePics.end());

    fs::create_directories(assets);
    for (const auto &[name, rgba] : pics) {
        writeFile(assets + "/" + name + ".png", encodePng(kWidth, kHeight, rgba));
        std::printf("wrote %s/%s.png\n", assets.c_str(), name.c_str());
    }

    // The application icon: MAINICON.ico with ten sizes, and the same images for hicolor.
    std::vector<IcoImage> icons;
    for (int n : {16, 24, 32, 48, 64, 96, 128, 192, 256, 512}) {
        icons.push_back({n, drawIcon(n)});
        const std::string dir =
            assets + "/icons/hicolor/" + std::to_string(n) + "x" + std::to_string(n) + "/apps";
        fs::create_directories(dir);
        writeFile(dir + "/tavik-tester.png", encodePng(n, n, icons.back().rgba));
    }
    writeFile(assets + "/icons/MAINICON.ico", encodeIco(icons));
    std::printf("wrote %s/icons/MAINICON.ico and the hicolor PNGs\n", assets.c_str());

    if (!docs.empty()) {
        fs::create_directories(docs);
        const Rgba &bg = pics["backgroundImage"];
        auto L = [&](const char *n) { return &pics.at(n); };
        // Every zone, in the geometry's order, which is the window's stack: at
        // start each zone's FAIL and PASS; all failing; all passing but the last.
        std::vector<const Rgba *> start, allFail, mixed;
        for (const Zone &zone : zones()) {
            const tavik::SockZone &sockZone = tavik::SockZones[zone.zone];
            start.insert(start.end(), {L(sockZone.failLayer), L(sockZone.passLayer)});
            allFail.push_back(L(sockZone.failLayer));
            mixed.push_back(&zone == &zones().back() ? L(sockZone.failLayer)
                                                     : L(sockZone.passLayer));
        }
        allFail.push_back(L("FailError"));
        mixed.push_back(L("FailError"));
        const std::vector<std::pair<std::string, Rgba>> screens = {
            {"screen-start", compose(bg, start)},
            {"screen-all-fail", compose(bg, allFail)},
            {"screen-mixed", compose(bg, mixed)},
            {"screen-empty", bg},
        };
        for (const auto &[name, rgba] : screens) {
            writeFile(docs + "/" + name + ".png", encodePng(kWidth, 1060, windowView(rgba)));
            std::printf("wrote %s/%s.png\n", docs.c_str(), name.c_str());
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char **argv) {
    std::string assets, docs;
    QString fontDir = QStringLiteral("/usr/share/fonts/truetype");
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--assets" && hasValue) {
            assets = argv[++i];
        } else if (a == "--docs" && hasValue) {
            docs = argv[++i];
        } else if (a == "--fonts" && hasValue) {
            fontDir = QString::fromLocal8Bit(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: %s --assets DIR [--docs DIR] [--fonts DIR]\n", argv[0]);
            return 2;
        }
    }
    if (assets.empty()) {
        std::fprintf(stderr, "usage: %s --assets DIR [--docs DIR] [--fonts DIR]\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qargc = 1;
    char *qargv[] = {argv[0], nullptr};
    QGuiApplication app(qargc, qargv);
    try {
        return run(assets, docs, fontDir);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "tavik-artwork: %s\n", e.what());
        return 1;
    }
}
