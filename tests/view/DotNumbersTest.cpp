#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/Contrast.h"
#include "support/game/PaintingFixture.h"
#include "view/BronelOrbit.h"

namespace sparvo::testing {
namespace {

// What a lit dot shows on a 540 x 960 screen: its size, and the number's ink (black or white
// blended over the dot's color): how tall it is, how many pixels carry it solidly, how far from
// the dot's centre it reaches and its strongest contrast with the dot.
struct DotReading {
    float dotPixels = 0;
    int inkPixels = 0;
    int solidPixels = 0;
    int inkHeight = 0;
    float farthestInk = 0;  // in dot diameters
    float contrast = 1;
};

// A board as the shipped pictures have it (sequins 0.0607 wide, 0.0506 apart), twelve colors
// in twelve columns, the darkest and the most middling among them.
class DotNumbers : public PaintingFixture {
protected:
    static constexpr uint32_t kColors[] = {0xBB1A34, 0x66757F, 0x292F33, 0xCCD6DD,
                                           0xF5F8FA, 0xF4900C, 0x777777, 0x1E1E1E,
                                           0xFDCB58, 0x3B88C3, 0x78B159, 0xFFFFFF};
    static constexpr int kColumns = 12, kRows = 5;

    void SetUp() override {
        PaintingFixture::SetUp();
        SequinDocument document;
        document.sequinSize = 0.06071573f;
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column)
                document.sequins.push_back({{(static_cast<float>(column) - 5.5f) * 0.0506f,
                                             (static_cast<float>(row) - 2) * 0.0506f},
                                            ColorOf(column),
                                            0});
        screen->autoNext = false;
        Open(document.Write(false));
        orbit = BronelOrbit::Instance();
        ASSERT_NE(orbit, nullptr);
    }

    static Color ColorOf(int column) {
        const uint32_t rgb = kColors[column];
        return Color32{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                       static_cast<uint8_t>(rgb), 255}
            .ToColor();
    }

    // The middle row's sequin of a column, lit with its number.
    Sequin& Select(int column) {
        screen->SelectColor(ColorOf(column));
        w.Step();
        return *screen->sequins[static_cast<size_t>(2 * kColumns + column)];
    }

    DotReading Read(const Sequin& sequin) {
        big.Render();
        const SpriteRenderer& dot = *sequin.dotSR;
        Vector3 corners[4];
        EXPECT_TRUE(dot.WorldCorners(corners));
        const Camera& camera = *Camera::Main(w.world());
        const Vector3 low = camera.WorldToScreenPoint(corners[0]);
        const Vector3 high = camera.WorldToScreenPoint(corners[2]);
        DotReading reading;
        reading.dotPixels = high.x - low.x;
        const Vector2 centre{(low.x + high.x) / 2, (low.y + high.y) / 2};
        const Color tint = Color32::From(dot.color).ToColor();
        int top = -1, bottom = -1;
        for (int y = static_cast<int>(low.y); y <= static_cast<int>(high.y) + 1; ++y) {
            for (int x = static_cast<int>(low.x); x <= static_cast<int>(high.x) + 1; ++x) {
                const Vector2 at{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                const float out = (at - centre).Magnitude() / reading.dotPixels;
                if (out > 0.45f) continue;  // the dot's ring and rim
                const float ink = InkCoverage(big.At(x, y), tint);
                if (ink < 0.5f) continue;
                ++reading.inkPixels;
                reading.solidPixels += ink > 0.85f;
                reading.farthestInk = std::max(reading.farthestInk, out);
                reading.contrast =
                    std::max(reading.contrast, ContrastRatio(big.At(x, y).ToColor(), tint));
                if (top < 0) top = y;
                bottom = y;
            }
        }
        reading.inkHeight = top < 0 ? 0 : bottom - top + 1;
        return reading;
    }

    HeadlessScreen big{w.world(), 540, 960};
    BronelOrbit* orbit = nullptr;
};

TEST_F(DotNumbers, AtThePaintingZoomEveryNumberIsTwelvePixelsTallCrispAndInsideItsDot) {
    orbit->MoveGeneralView();  // the step in from the general view
    w.StepFor(0.7);
    ASSERT_FLOAT_EQ(orbit->zoomAmount, orbit->paintZoomAmount);
    for (int column = 0; column < kColumns; ++column) {
        Sequin& sequin = Select(column);
        const int number = sequin.dotSR->sharedMaterial()->GetInt("_Number");
        SCOPED_TRACE(Hex(ColorOf(column)) + " numbered " + std::to_string(number));
        const DotReading dot = Read(sequin);
        EXPECT_GE(dot.inkHeight, 12);
        EXPECT_LE(static_cast<float>(dot.inkHeight), dot.dotPixels * 0.6f);
        EXPECT_LT(dot.farthestInk, 0.45f);  // clear of the rim, two digits too
        EXPECT_GE(dot.solidPixels, 15);     // drawn at its size: strokes, not a faint mark
        EXPECT_GE(dot.contrast, 4.5f);
    }
}

TEST_F(DotNumbers, TheNumbersGrowWithTheZoomAndStayHiddenWhereTheyWouldBeABlur) {
    Sequin& sequin = Select(9);  // two digits
    ASSERT_TRUE(orbit->IsGeneralView());
    EXPECT_EQ(Read(sequin).inkPixels, 0);
    orbit->MoveGeneralView();
    w.StepFor(0.7);
    const DotReading painting = Read(sequin);
    for (int i = 0; i < 20; ++i) orbit->scaleGesture.Inject({270, 480}, 1.25f);
    w.StepFor(0.1);
    ASSERT_FLOAT_EQ(orbit->zoomAmount, orbit->maxZoomAmount);
    const DotReading closest = Read(sequin);
    EXPECT_GT(static_cast<float>(closest.inkHeight), static_cast<float>(painting.inkHeight) * 1.3f);
    EXPECT_LT(closest.farthestInk, 0.45f);
    EXPECT_GE(closest.solidPixels, 2 * painting.solidPixels);
}

}  // namespace
}  // namespace sparvo::testing
