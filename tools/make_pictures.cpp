// Draws the picture quiz's sample pictures: simple shapes and objects on a white ground, each a
// 24-bit .bmp named after what it shows, so that a pupil can read the answer.
//   make_pictures <folder>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {
// Every picture is 240 by 180 pixels; the canvas and the BMP writer both rely on these sizes.
constexpr int kWidth = 240, kHeight = 180;

struct Colour {
    uint8_t r, g, b;
};
constexpr Colour kWhite { 255, 255, 255 }, kBlack { 0, 0, 0 }, kRed { 220, 30, 40 }, kBlue { 30, 70, 200 },
    kGreen { 40, 160, 60 }, kYellow { 250, 210, 20 }, kBrown { 130, 80, 40 }, kOrange { 245, 140, 20 },
    kSky { 150, 200, 245 };

struct Point {
    double x, y;
};

// Holds the pixels row by row from the top, white at first. Each drawing call repaints the pixels
// its shape covers, so later shapes cover earlier ones.
class Canvas {
public:
    Canvas()
        : pixels_(static_cast<size_t>(kWidth * kHeight), kWhite)
    {
    }

    // Tests each pixel at its centre (x + 0.5, y + 0.5), so a pixel is painted exactly when its
    // centre lies inside the shape. Every call visits all 43,200 pixels.
    void fill(const std::function<bool(double, double)>& inside, Colour c)
    {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (inside(x + 0.5, y + 0.5))
                    pixels_[static_cast<size_t>(y * kWidth + x)] = c;
    }
    void rect(double l, double t, double r, double b, Colour c)
    {
        // Left and top edges are included and right and bottom excluded, so rect(50, 20, 190, 160)
        // paints 140 by 140 pixels.
        fill([=](double x, double y) { return x >= l && x < r && y >= t && y < b; }, c);
    }
    void ellipse(double cx, double cy, double rx, double ry, Colour c)
    {
        fill([=](double x, double y) { return std::pow((x - cx) / rx, 2) + std::pow((y - cy) / ry, 2) <= 1.0; }, c);
    }
    void circle(double cx, double cy, double r, Colour c) { ellipse(cx, cy, r, r, c); }
    // Even-odd rule, so a star drawn as one outline fills whole.
    void polygon(std::vector<Point> pts, Colour c)
    {
        fill(
            [pts](double x, double y) {
                bool in = false;
                // Casts a ray to the right from the point and flips in for each edge it crosses.
                // An edge counts only when y lies between its end points, and the crossing's x is
                // interpolated along that edge.
                for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                    const Point a = pts[i], b = pts[j];
                    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
                        in = !in;
                }
                return in;
            },
            c);
    }

    bool save(const std::string& path) const
    {
        // Each BMP row is padded to a multiple of 4 bytes; 240 × 3 = 720 already is one, so no
        // padding is written at this width.
        const int rowBytes = (kWidth * 3 + 3) / 4 * 4;
        const uint32_t dataSize = static_cast<uint32_t>(rowBytes * kHeight);
        std::vector<uint8_t> out;
        // Numbers are written little-endian, as the BMP format stores them.
        auto put16 = [&](uint32_t v) {
            out.push_back(static_cast<uint8_t>(v));
            out.push_back(static_cast<uint8_t>(v >> 8));
        };
        auto put32 = [&](uint32_t v) {
            put16(v & 0xFFFF);
            put16(v >> 16);
        };
        out.push_back('B');
        out.push_back('M');
        // The file size is the 14-byte file header and 40-byte info header, 54 bytes in all, plus
        // the pixel data; 54 is also where the pixels start.
        put32(54 + dataSize);
        put32(0);
        put32(54);
        put32(40);
        put32(kWidth);
        // A positive height means rows are stored bottom to top, as the loop below writes them.
        put32(kHeight);
        // One plane, 24 bits per pixel, and compression 0, meaning none.
        put16(1);
        put16(24);
        put32(0);
        put32(dataSize);
        // Both resolutions are 2835 pixels per metre; the two colour counts are 0, as no palette
        // is written.
        put32(2835);
        put32(2835);
        put32(0);
        put32(0);
        for (int y = kHeight - 1; y >= 0; --y) { // bottom row first
            for (int x = 0; x < kWidth; ++x) {
                const Colour c = pixels_[static_cast<size_t>(y * kWidth + x)];
                // Each pixel is stored in blue, green, red order.
                out.push_back(c.b);
                out.push_back(c.g);
                out.push_back(c.r);
            }
            for (int pad = kWidth * 3; pad < rowBytes; ++pad)
                out.push_back(0);
        }
        std::ofstream f(path, std::ios::binary);
        f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
        // Reports whether the stream opened and the write succeeded.
        return static_cast<bool>(f);
    }

private:
    std::vector<Colour> pixels_;
};

std::vector<Point> star(double cx, double cy, double outer, double inner, int points)
{
    std::vector<Point> pts;
    for (int i = 0; i < 2 * points; ++i) {
        // Vertices alternate between the outer and inner radius, starting straight up (−π/2 with y
        // pointing down) and stepping π/points. Five points give 10 vertices 36° apart.
        const double a = -M_PI / 2 + i * M_PI / points;
        const double r = i % 2 == 0 ? outer : inner;
        pts.push_back({ cx + r * std::cos(a), cy + r * std::sin(a) });
    }
    return pts;
}

// Each entry pairs a file name with a drawing that runs on a fresh white canvas, in order.
const std::vector<std::pair<std::string, std::function<void(Canvas&)>>> kPictures = {
    { "Circle", [](Canvas& c) { c.circle(120, 90, 70, kRed); } },
    { "Square", [](Canvas& c) { c.rect(50, 20, 190, 160, kBlue); } },
    { "Triangle",
        [](Canvas& c) {
            c.polygon({ { 120, 15 }, { 205, 165 }, { 35, 165 } }, kGreen);
        } },
    { "Star", [](Canvas& c) { c.polygon(star(120, 95, 80, 32, 5), kOrange); } },
    { "House",
        [](Canvas& c) {
            c.rect(60, 80, 180, 165, kYellow);
            c.polygon({ { 45, 82 }, { 120, 20 }, { 195, 82 } }, kRed);
            c.rect(105, 115, 135, 165, kBrown);
            c.rect(72, 95, 96, 117, kSky);
            c.rect(146, 95, 170, 117, kSky);
        } },
    { "Tree",
        [](Canvas& c) {
            c.rect(108, 110, 132, 170, kBrown);
            c.circle(120, 70, 55, kGreen);
        } },
    { "Sun",
        [](Canvas& c) {
            // The yellow disc of radius 48 hides nearly all of the star inside its inner radius of
            // 50, leaving the orange rays around it.
            c.polygon(star(120, 90, 85, 50, 12), kOrange);
            c.circle(120, 90, 48, kYellow);
        } },
    { "Moon",
        [](Canvas& c) {
            // The crescent comes from painting a blue disc over part of the yellow one on a blue
            // ground.
            c.rect(0, 0, kWidth, kHeight, kBlue);
            c.circle(110, 90, 65, kYellow);
            c.circle(140, 75, 55, kBlue);
        } },
    { "Heart",
        [](Canvas& c) {
            c.circle(90, 70, 38, kRed);
            c.circle(150, 70, 38, kRed);
            c.polygon({ { 54, 82 }, { 186, 82 }, { 120, 160 } }, kRed);
        } },
    { "Boat",
        [](Canvas& c) {
            c.rect(0, 140, kWidth, kHeight, kSky);
            c.polygon({ { 40, 120 }, { 200, 120 }, { 175, 150 }, { 65, 150 } }, kBrown);
            c.rect(117, 25, 123, 120, kBlack);
            c.polygon({ { 125, 30 }, { 185, 110 }, { 125, 110 } }, kRed);
        } },
    { "Fish",
        [](Canvas& c) {
            c.ellipse(105, 90, 65, 40, kOrange);
            c.polygon({ { 160, 90 }, { 215, 50 }, { 215, 130 } }, kOrange);
            c.circle(70, 80, 7, kBlack);
        } },
};
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pictures <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    // Each picture gets its own canvas. Writing stops at the first file that fails, and the files
    // already written remain.
    for (const auto& [name, draw] : kPictures) {
        Canvas c;
        draw(c);
        const std::string path = folder + "/" + name + ".bmp";
        if (!c.save(path)) {
            std::fprintf(stderr, "make_pictures: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
