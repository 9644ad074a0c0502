// Build-time tool: renders the SVG icon in the given square sizes into a C++ file
// of premultiplied ARGB pixels, so that the program shows its icon without the SVG
// module, an image decoder or an image plugin.
//
//   rivuka_icon_render icon.svg output.cpp size...
#include "IconPictures.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s icon.svg output.cpp size...\n", argv[0]);
        return 2;
    }
    QSvgRenderer renderer {QString::fromLocal8Bit(argv[1])};
    if (!renderer.isValid()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    std::string source = "// Generated from " + std::string(argv[1]) + " by rivuka_icon_render.\n";
    source += "#include \"IconPictures.h\"\n\nnamespace {\n";
    std::string table = "} // namespace\n\nconst TIconPicture IconPictures[] = {\n";
    int count = 0;
    for (int i = 3; i < argc; ++i, ++count) {
        const int size = std::stoi(argv[i]);
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter, QRectF(0, 0, size, size));
        painter.end();
        const std::string name = "Pixels" + std::to_string(size);
        source += "const std::uint32_t " + name + "[] = {";
        for (int y = 0; y < size; ++y) {
            const auto* line = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
            source += "\n   ";
            for (int x = 0; x < size; ++x) {
                char value[16];
                std::snprintf(value, sizeof value, " 0x%08x,", line[x]);
                source += value;
            }
        }
        source += "\n};\n";
        table += "    {" + std::to_string(size) + ", " + name + "},\n";
    }
    source += table + "};\nconst int IconPictureCount = " + std::to_string(count) + ";\n";

    std::FILE* out = std::fopen(argv[2], "wb");
    if (!out || std::fwrite(source.data(), 1, source.size(), out) != source.size() || std::fclose(out) != 0) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
