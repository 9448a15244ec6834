#include "BitmapLogo.h"

namespace suite {
namespace {

struct Colour {
    quint8 red, green, blue;
};

constexpr Colour Navy{0x1F, 0x3A, 0x68};
constexpr Colour Sky{0x5B, 0x9B, 0xD5};
constexpr Colour White{0xFF, 0xFF, 0xFF};

// A navy band at the left, a sky-blue scale platform and its column on white.
Colour PixelAt(int x, int y, int width, int height)
{
    if (x < width / 4)
        return Navy;
    const int platformTop = height * 2 / 3;
    if (y >= platformTop && y < platformTop + height / 10 && x > width / 3 && x < width - 6)
        return Sky;
    const int columnX = (width / 3 + width - 6) / 2;
    if (y >= height / 4 && y < platformTop && x >= columnX - 2 && x <= columnX + 2)
        return Navy;
    return White;
}

void AppendLittleEndian(QByteArray& bytes, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

} // namespace

QByteArray MakeDemoLogo(int width, int height)
{
    const int rowSize = (width * 3 + 3) / 4 * 4;
    const quint32 pixelBytes = static_cast<quint32>(rowSize * height);
    constexpr quint32 headersSize = 14 + 40;

    QByteArray bmp;
    bmp.reserve(static_cast<qsizetype>(headersSize + pixelBytes));
    bmp.append("BM");
    AppendLittleEndian(bmp, headersSize + pixelBytes, 4);
    AppendLittleEndian(bmp, 0, 4);
    AppendLittleEndian(bmp, headersSize, 4);
    AppendLittleEndian(bmp, 40, 4); // BITMAPINFOHEADER
    AppendLittleEndian(bmp, static_cast<quint32>(width), 4);
    AppendLittleEndian(bmp, static_cast<quint32>(height), 4);
    AppendLittleEndian(bmp, 1, 2);  // planes
    AppendLittleEndian(bmp, 24, 2); // bits per pixel
    AppendLittleEndian(bmp, 0, 4);  // no compression
    AppendLittleEndian(bmp, pixelBytes, 4);
    AppendLittleEndian(bmp, 3780, 4); // 96 dots per inch
    AppendLittleEndian(bmp, 3780, 4);
    AppendLittleEndian(bmp, 0, 4);
    AppendLittleEndian(bmp, 0, 4);

    // Rows run bottom-up, pixels blue-green-red, each row padded to 4 bytes.
    for (int row = height - 1; row >= 0; --row) {
        for (int x = 0; x < width; ++x) {
            const Colour c = PixelAt(x, row, width, height);
            bmp.append(static_cast<char>(c.blue));
            bmp.append(static_cast<char>(c.green));
            bmp.append(static_cast<char>(c.red));
        }
        bmp.append(QByteArray(rowSize - width * 3, '\0'));
    }
    return bmp;
}

} // namespace suite
