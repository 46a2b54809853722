// The shared artwork: object pictures, table pictures, tree icons and the
// tool cursors. Besides the checks, one test writes artwork_gallery.png next
// to the test binary for a look at everything at once.
#include "Cursors.h"
#include "ObjectPictures.h"
#include "QtText.h"
#include "WidgetTestHelpers.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Brings a picture to one 32-bit format with an alpha channel, so the pixel helpers below compare
// like with like whatever format the platform gives its pixmaps.
QImage Argb(const QPixmap& pixmap) {
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// Counts a pixel with the faintest ink: alpha 1 weighs as much as alpha 255. A result of 0
// therefore means that the image is wholly transparent, which the tests for unknown codes rely on.
int OpaquePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0) ++count;
    return count;
}

// Pixels whose colour or opacity differ clearly (antialiasing noise aside).
int DifferentPixels(const QImage& a, const QImage& b) {
    // The bounds come from `a` alone, so `b` must be at least as large. The tests assert the image
    // size before they collect an image for comparison.
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // The sum of the four channel distances runs from 0 to 1020. A grey shifted by 20 in
            // red, green and blue gives 60 and is not counted; a shift of 21 gives 63 and is.
            // Opaque black against a transparent black pixel gives 255.
            const int d = std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                          std::abs(qBlue(p) - qBlue(q)) + std::abs(qAlpha(p) - qAlpha(q));
            if (d > 60) ++count;
        }
    return count;
}

// Looks at the four corner pixels alone, and asks for alpha exactly 0, so even an antialiased
// trace in a corner fails.
bool CornersTransparent(const QImage& image) {
    const int w = image.width() - 1, h = image.height() - 1;
    return qAlpha(image.pixel(0, 0)) == 0 && qAlpha(image.pixel(w, 0)) == 0 &&
           qAlpha(image.pixel(0, h)) == 0 && qAlpha(image.pixel(w, h)) == 0;
}

// Every image of the set must differ from every other one in a visible area.
void ExpectPairwiseDistinct(const std::vector<QImage>& images, const std::vector<QString>& names,
                            int minPixels) {
    // Starting j at i + 1 compares each pair once and never an image with itself. `names` runs
    // parallel to `images` and must be at least as long. EXPECT rather than ASSERT lets one run
    // report more than one colliding pair.
    for (size_t i = 0; i < images.size(); ++i)
        for (size_t j = i + 1; j < images.size(); ++j)
            EXPECT_GE(DifferentPixels(images[i], images[j]), minPixels)
                << names[i].toStdString() << " vs " << names[j].toStdString();
}

// Indexed directly by picture code in the tests below, so it needs a letter for each code under
// kObjectPictureCount.
const QString kCodeLetters = ToQ(ObjectCodeLetters());

} // namespace

TEST(ObjectPictures, EveryCodeIsAVisibleDistinctDrawingOnATransparentGround) {
    std::vector<QImage> images;
    std::vector<QString> names;
    for (int code = 0; code < kObjectPictureCount; ++code) {
        SCOPED_TRACE(code);
        // The ink limit scales with the box: 160 of 1600 pixels at size 40, 40 of 400 at size 20.
        // The small size is checked separately because thin lines may fade when a drawing shrinks.
        for (int size : {40, 20}) {
            const QImage image = Argb(ObjectPicture(code, size));
            // ASSERT, since a wrong size would make the later pairwise comparison read pixels
            // beyond one of the images.
            ASSERT_EQ(image.size(), QSize(size, size));
            // at least a tenth of the box is drawn, and the corners stay clear
            EXPECT_GE(OpaquePixels(image), size * size / 10) << "size " << size;
            EXPECT_TRUE(CornersTransparent(image)) << "size " << size;
        }
        // Distinctness is judged at 40 pixels; the 20-pixel images are checked for size, ink and
        // corners but not against each other.
        images.push_back(Argb(ObjectPicture(code, 40)));
        names.push_back(QString::number(code) + " " + kCodeLetters[code]);
    }
    ExpectPairwiseDistinct(images, names, 25);
}

TEST(ObjectPictures, CodesOutsideTheTablePaintNothing) {
    // The value just below the first code, the one just past the last, and a far one that still
    // fits a byte.
    for (int code : {-1, kObjectPictureCount, 255}) {
        SCOPED_TRACE(code);
        QImage image(40, 40, QImage::Format_ARGB32);
        // A new QImage has undefined contents, so without this fill the count below could find
        // leftover memory instead of ink.
        image.fill(Qt::transparent);
        {
            // The inner scope destroys the painter, which ends painting on the image before its
            // pixels are read.
            QPainter painter(&image);
            PaintObjectPicture(painter, QRectF(0, 0, 40, 40), code);
        }
        EXPECT_EQ(OpaquePixels(image), 0);
        EXPECT_EQ(OpaquePixels(Argb(ObjectPicture(code, 40))), 0);
    }
}

// Painting into a box of a larger surface stays inside the box (fitted as a
// centred square) and leaves the painter as it was.
TEST(ObjectPictures, PaintingKeepsToItsBoxAndRestoresThePainter) {
    // `square` is the expected place of the drawing: its side is the shorter side of `box` and the
    // rest is split evenly. In the wide cell, 100 x 20, the side is 20 and the left edge (100 -
    // 20) / 2 = 40; in the tall one, 20 x 60, the top is (60 - 20) / 2 = 20.
    struct Case {
        const char* name;
        QRectF box;
        QRect square;
    } cases[] = {
        {"square cell", QRectF(50, 10, 40, 40), QRect(50, 10, 40, 40)},
        {"wide cell", QRectF(0, 0, 100, 20), QRect(40, 0, 20, 20)},
        {"tall cell", QRectF(10, 0, 20, 60), QRect(10, 20, 20, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(100, 60, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.translate(0.0, 0.0);
        // The transform stands for the painter's state here: a picture that scales or moves the
        // painter to fit its box must undo that before it returns.
        const QTransform before = painter.transform();
        PaintObjectPicture(painter, c.box, 12);
        EXPECT_EQ(painter.transform(), before);
        painter.end();
        int inside = 0, outside = 0;
        // Sorts inked pixels by whether they fall in the expected square, whose right and bottom
        // pixels belong to it: QRect(40, 0, 20, 20) holds columns 40 to 59.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > 0) (c.square.contains(x, y) ? inside : outside)++;
        // More than a quarter of the square must be inked: over 400 pixels for the side of 40,
        // over 100 for 20. Outside it a single faint pixel is already a failure.
        EXPECT_GT(inside, c.square.width() * c.square.height() / 4);
        EXPECT_EQ(outside, 0);
    }
}

TEST(TablePictures, CoinPinAndDieAreVisibleAndDistinct) {
    std::vector<QImage> images;
    const std::vector<QString> names = {"coin", "pin", "die"};
    for (TTablePicture which : {TTablePicture::Coin, TTablePicture::Pin, TTablePicture::Die}) {
        // The number of images collected so far is the index of the current name, so `names` must
        // keep the order of the loop's list.
        SCOPED_TRACE(names[images.size()].toStdString());
        const QImage image = Argb(TablePicture(which, 40));
        ASSERT_EQ(image.size(), QSize(40, 40));
        // A tenth of the 40 x 40 box, the same share as for the object pictures.
        EXPECT_GE(OpaquePixels(image), 160);
        EXPECT_TRUE(CornersTransparent(image));
        EXPECT_EQ(TablePicture(which, 64).size(), QSize(64, 64));
        images.push_back(image);
    }
    ExpectPairwiseDistinct(images, names, 25);
}

TEST(TreePictures, RootIsDrawnAndPlusDiffersFromMinusByItsUpright) {
    EXPECT_GE(OpaquePixels(Argb(TreeRootPicture(20))), 40);
    // Odd and even sizes, because the centre pixel is exact only for odd ones: `mid` is 4 for size
    // 9 and 5 for size 11, but 8 for size 16, just right of the true middle.
    for (int size : {9, 11, 16}) {
        SCOPED_TRACE(size);
        const QImage plus = Argb(TreePlusIcon(size)), minus = Argb(TreeMinusIcon(size));
        ASSERT_EQ(plus.size(), QSize(size, size));
        ASSERT_EQ(minus.size(), QSize(size, size));
        const int mid = size / 2;
        // A line pixel has to be fully opaque as well as dark, so a stroke smeared over two pixels
        // by antialiasing does not pass.
        auto dark = [](QRgb p) { return qAlpha(p) == 255 && qGray(p) < 100; };
        // both: a boxed horizontal bar
        EXPECT_TRUE(dark(plus.pixel(mid, mid)));
        EXPECT_TRUE(dark(minus.pixel(mid, mid)));
        EXPECT_TRUE(dark(minus.pixel(mid - 2, mid)));
        // Alpha 255 in the very corner shows that the box fills the icon to its edge, unlike the
        // pictures above, whose corners stay clear.
        EXPECT_EQ(qAlpha(plus.pixel(0, 0)), 255);
        // only the plus has the upright
        EXPECT_TRUE(dark(plus.pixel(mid, mid - 2)));
        // Two pixels above the centre the plus has its upright and the minus must show its light
        // ground; at size 9 that is the pixel (4, 2).
        EXPECT_FALSE(dark(minus.pixel(mid, mid - 2)));
    }
}

TEST(Cursors, NamesFollowTheSlotTable) {
    struct Case {
        int slot;
        const char* name;
    } cases[] = {{11, "ANGLE"},     {12, "HOMOTETY"}, {13, "PERENOS"},  {14, "ROTATE"},   {15, "HANDGET"},
                 {16, "HAND"},      {17, "DELETE"},   {18, "CIRCUL"},   {19, "FILL"},     {20, "BRUSH"},
                 {21, "PENLETTER"}, {22, "PENLINE"},  {23, "DISTANCE"}, {24, "SIMMETRY"}, {25, "LUPAPLUS"},
                 {26, "LUPAMINUS"}, {27, "SOUND"},    {10, ""},         {28, ""},         {0, ""}};
    // Slots 10 and 28 lie just outside the named range 11 to 27. They must give an empty string
    // and not a null pointer, as EXPECT_STREQ tells the two apart.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        EXPECT_STREQ(CursorName(c.slot), c.name);
    }
}

// Each cursor is a 32 x 32 drawing with black and white in it (readable on
// any board), a hot spot on the drawing, and a look of its own.
TEST(Cursors, EverySlotHasItsOwnReadableDrawingWithTheHotSpotOnIt) {
    LoadCursors();
    std::vector<QImage> images;
    std::vector<QString> names;
    for (int slot = kFirstCursorSlot; slot <= kLastCursorSlot; ++slot) {
        SCOPED_TRACE(CursorName(slot));
        const QCursor cursor = LabCursor(slot);
        // A fallback to a standard shape is caught here; the pixmap and hot spot read below have
        // meaning for a bitmap cursor.
        ASSERT_EQ(cursor.shape(), Qt::BitmapCursor);
        const QImage image = Argb(cursor.pixmap());
        ASSERT_EQ(image.size(), QSize(32, 32));
        int black = 0, white = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const QRgb p = image.pixel(x, y);
                // Soft edge pixels are skipped, so what is counted is solid ink. Greys from 60 to
                // 200 count as neither black nor white.
                if (qAlpha(p) < 200) continue;
                if (qGray(p) < 60) ++black;
                if (qGray(p) > 200) ++white;
            }
        EXPECT_GE(black, 30);
        EXPECT_GE(white, 30);
        const QPoint hot = cursor.hotSpot();
        ASSERT_TRUE(QRect(0, 0, 32, 32).contains(hot)) << hot.x() << "," << hot.y();
        // The hot spot may miss the ink by up to two pixels each way, since a tip can be thin or
        // antialiased. With the hot spot at (0, 0) only 9 of the 25 neighbours lie inside the
        // image, so the bounds test must come before the pixel is read.
        bool onDrawing = false;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const QPoint q = hot + QPoint(dx, dy);
                if (QRect(0, 0, 32, 32).contains(q) && qAlpha(image.pixel(q)) > 128) onDrawing = true;
            }
        EXPECT_TRUE(onDrawing) << "hot spot " << hot.x() << "," << hot.y();
        images.push_back(image);
        names.push_back(CursorName(slot));
    }
    ExpectPairwiseDistinct(images, names, 25);
}

TEST(Cursors, SlotsOutsideTheTableGiveTheArrow) {
    // Besides the neighbours 10 and 28, a negative and a far slot: a lookup must check both ends
    // of its range before it indexes.
    for (int slot : {-1, 0, 10, 28, 100}) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(LabCursor(slot).shape(), Qt::ArrowCursor);
    }
}

// Every picture at 40 and 20 pixels with its code letter, the table
// pictures, the tree icons and the cursors on light and dark ground, for the
// eye; each picture painted into its box inks nothing outside the box.
TEST(Artwork, WritesTheGallery) {
    constexpr int cell = 56, columns = 10;
    // The division drops a remainder, so the picture count has to be a multiple of ten for the
    // last row to get space of its own.
    const int pictureRows = kObjectPictureCount / columns;
    // The height adds up the steps that `y` takes below: twice a heading, the picture rows and a
    // gap of 4, then a heading and 90 for the table pictures, then a heading and two bands of 70,
    // and a margin of 10. Change a step below and this sum must follow, or the last bands are cut
    // off.
    const int width = 640, height = 2 * (26 + pictureRows * cell + 4) + 26 + 90 + 26 + 2 * 70 + 10;
    QImage gallery(width, height, QImage::Format_ARGB32);
    gallery.fill(QColor(255, 255, 255));
    QPainter p(&gallery);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("DejaVu Sans"));
    // Pixels instead of points keep the text at one size whatever the screen resolution, so labels
    // fit the fixed cells.
    font.setPixelSize(11);
    p.setFont(font);
    auto heading = [&](int y, const QString& text) {
        p.setPen(QColor(30, 30, 60));
        p.drawText(10, y + 18, text);
    };
    int y = 0;
    for (int pass = 0; pass < 2; ++pass) {
        const int size = pass == 0 ? 40 : 20;
        heading(y, QStringLiteral("Object pictures at %1 px").arg(size));
        y += 26;
        for (int code = 0; code < kObjectPictureCount; ++code) {
            // Codes fill the grid row by row: code 23 goes to column 3 of row 2, at x = 10 + 3 *
            // 56 = 178 and 112 pixels below the block's top.
            const int x = 10 + (code % columns) * cell, top = y + (code / columns) * cell;
            {
                SCOPED_TRACE(QStringLiteral("code %1 at %2 px").arg(code).arg(size).toStdString());
                constexpr int pad = 12;
                // A transparent image with 12 spare pixels on each side, 64 x 64 for size 40,
                // makes ink beyond the box visible. The gallery itself could not show it, as its
                // ground is opaque.
                QImage probe(size + 2 * pad, size + 2 * pad, QImage::Format_ARGB32);
                probe.fill(Qt::transparent);
                QPainter painter(&probe);
                painter.setRenderHint(QPainter::Antialiasing);
                PaintObjectPicture(painter, QRectF(pad, pad, size, size), code);
                painter.end();
                const QRect ink = OpaqueBounds(probe, 64);
                EXPECT_FALSE(ink.isEmpty());
                // The message gives the ink relative to the box, so a left value of -1 means one
                // pixel too far to the left.
                EXPECT_TRUE(QRect(pad, pad, size, size).contains(ink))
                    << "inked " << ink.left() - pad << "," << ink.top() - pad << " " << ink.width() << "x"
                    << ink.height();
            }
            p.fillRect(x + 2, top, cell - 4, cell - 4, ToQColor(clr::LabBack));
            // Centres the picture in the upper 42 pixels of the cell: offsets 8 and 1 for size 40,
            // 18 and 11 for size 20. The code and letter go below, from pixel 40 to 54.
            p.drawPixmap(x + (cell - size) / 2, top + (42 - size) / 2, ObjectPicture(code, size));
            p.setPen(QColor(0, 0, 0));
            p.drawText(QRect(x, top + 40, cell, 14), Qt::AlignCenter,
                       QStringLiteral("%1 %2").arg(code).arg(kCodeLetters[code]));
        }
        y += pictureRows * cell + 4;
    }
    heading(y, QStringLiteral("Table pictures, tree root, plus and minus"));
    y += 26;
    int x = 10;
    for (TTablePicture which : {TTablePicture::Coin, TTablePicture::Pin, TTablePicture::Die}) {
        p.fillRect(x, y, 64, 64, QColor(255, 255, 255));
        p.setPen(QColor(192, 192, 192));
        // One less than the filled 64, because the one-pixel outline adds a pixel to the drawn
        // width and height.
        p.drawRect(x, y, 63, 63);
        p.drawPixmap(x + 12, y + 12, TablePicture(which, 40));
        p.drawPixmap(x + 70, y + 20, TablePicture(which, 20));
        x += 110;
    }
    // After three steps of 110, x is 340 here, so the tree icons continue the same row.
    p.drawPixmap(x, y + 10, TreeRootPicture(20));
    p.drawPixmap(x + 30, y + 5, TreeRootPicture(40));
    p.drawPixmap(x + 80, y + 15, TreePlusIcon(9));
    p.drawPixmap(x + 100, y + 15, TreeMinusIcon(9));
    p.drawPixmap(x + 80, y + 35, TreePlusIcon(18));
    p.drawPixmap(x + 100, y + 35, TreeMinusIcon(18));
    y += 90;
    heading(y, QStringLiteral("Cursors (red: hot spot) on light and dark ground"));
    y += 26;
    for (int row = 0; row < 2; ++row) {
        const QColor ground = row == 0 ? QColor(235, 235, 235) : QColor(40, 50, 70);
        p.fillRect(0, y, width, 70, ground);
        for (int slot = kFirstCursorSlot; slot <= kLastCursorSlot; ++slot) {
            const int i = slot - kFirstCursorSlot;
            // Seventeen columns of 36 pixels: the last starts at 10 + 16 * 36 = 586 and its
            // 32-pixel cursor ends at 618, inside the width of 640.
            const int cx = 10 + (i % 17) * 36;
            const QCursor cursor = LabCursor(slot);
            p.drawPixmap(cx, y + 6, cursor.pixmap());
            if (row == 0) {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(230, 0, 0));
                // The added 0.5 puts the dot on the middle of the hot pixel instead of its upper
                // left corner.
                p.drawEllipse(QPointF(cx + cursor.hotSpot().x() + 0.5, y + 6 + cursor.hotSpot().y() + 0.5),
                              1.3, 1.3);
            }
            // Saved and restored so that the small label font and its pen do not carry over to
            // what is drawn next.
            p.save();
            p.setPen(row == 0 ? QColor(0, 0, 0) : QColor(255, 255, 255));
            QFont small = font;
            small.setPixelSize(7);
            p.setFont(small);
            // Labels are 40 wide but only 36 apart, so odd ones drop by 10 pixels to keep clear of
            // their neighbours.
            p.drawText(QRect(cx - 2, y + 42 + (i % 2) * 10, 40, 10), Qt::AlignCenter, CursorName(slot));
            p.restore();
        }
        y += 70;
    }
    // Painting must be finished before the image is saved.
    p.end();
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath("artwork_gallery.png");
    EXPECT_TRUE(gallery.save(path)) << path.toStdString();
}
