/*
 * Paints dice, nets and cards into transparent images in memory and reads single pixels back. The
 * expected places come from the same geometry calls the model offers, Cube and Net, made with the
 * arguments given to the painting function. A pixel with alpha 0 shows that nothing was painted
 * there, which is how gaps, rounded corners and the narrowing card are checked.
 */
#include "Lab22Pictures.h"
#include "Lab23Pictures.h"

#include "QtText.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>

namespace {

QImage Blank(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so without this fill the alpha checks would read
    // random data.
    image.fill(Qt::transparent);
    return image;
}

QPoint Centre(const TRect& r) {
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

} // namespace

TEST(DicePictures, PipsAreWhiteOnFacesOfTheDiesColour) {
    const TzyCube die({1, 2, 3, 4, 5, 6}, clr::Blue);
    for (int index = 0; index < 24; ++index) {
        const TCubeOrientation o = TCubeOrientation::FromIndex(index);
        SCOPED_TRACE(index);
        // A cube of size 75 takes 120 by 129 pixels, so from (10, 5) it ends at (130, 134) and
        // fits.
        QImage image = Blank(140, 140);
        QPainter painter(&image);
        EXPECT_EQ(PaintDieCube(painter, die, 10, 5, 75, o), die.Top(o));
        // The painter has to finish before the image is read.
        painter.end();
        const auto cube = die.Cube(10, 5, 75, o);
        for (const TFaceShape& face : cube)
            for (const TRect& pip : face.Pips)
                EXPECT_EQ(image.pixelColor(Centre(pip)), QColor(Qt::white));
        // The top face keeps the die's colour away from its pips; the corner
        // of the picture stays empty.
        const TPoint left = cube[0].Corners[0];
        // The probe sits 6 pixels inside the left corner of the top. The nearest possible pip is
        // centred a quarter along both edges, 30 pixels in, so it does not reach the probe.
        EXPECT_EQ(image.pixelColor(left.X + 6, left.Y), ToQColor(clr::Blue));
        EXPECT_EQ(image.pixelColor(2, 2).alpha(), 0);
    }
}

TEST(DicePictures, NetFacesAreFilledRoundedSquares) {
    const TzyCube die({6, 0, 1, 9, 2, 3}, clr::Red);
    // Three by four cells of 37 pixels, with a margin of 2 on each side.
    QImage image = Blank(3 * 37 + 4, 4 * 37 + 4);
    QPainter painter(&image);
    PaintDieNet(painter, die, 2, 2, 37);
    painter.end();
    for (const TNetFace& face : die.Net(2, 2, 37)) {
        SCOPED_TRACE(face.Face);
        // Three pixels in from the left edge at half height is clear of the pips, which start 5
        // pixels in at this size.
        EXPECT_EQ(image.pixelColor(face.Square.Left + 3, face.Square.Top + 18), ToQColor(clr::Red));
        // The rounded corner leaves the square's very corner empty.
        EXPECT_EQ(image.pixelColor(face.Square.Left, face.Square.Top).alpha(), 0);
        // The faces holding 0 and 9 have no pips, so this loop does nothing for them.
        for (const TRect& pip : face.Pips)
            EXPECT_EQ(image.pixelColor(Centre(pip)), QColor(Qt::white));
    }
    // The empty cells of the cross stay empty.
    EXPECT_EQ(image.pixelColor(20, 20).alpha(), 0);
    // The middle of the cell in the third column and fourth row; the bottom row of the cross has
    // only its middle cell.
    EXPECT_EQ(image.pixelColor(2 + 2 * 37 + 18, 2 + 3 * 37 + 18).alpha(), 0);
}

TEST(CardPictures, CardShowsTheColourOnShowAndNarrowsAsItTurns) {
    TLab23Model m;
    m.SetViewWidth(200);
    m.SetCard(TCard::RedBlue, 1);
    QImage image = Blank(200, 110);
    {
        // The inner block destroys the painter before the pixels are read and before the image is
        // replaced.
        QPainter painter(&image);
        PaintCard(painter, m);
    }
    EXPECT_EQ(image.pixelColor(100, 55), ToQColor(clr::Blue));
    EXPECT_EQ(image.pixelColor(55, 55), ToQColor(clr::Blue));

    m.Guess(TCardColor::Red);
    for (int i = 0; i < 80; ++i)
        m.Step(); // 20 pixels wide
    // A fresh image is needed, since the wide card painted earlier would still cover (55, 55).
    image = Blank(200, 110);
    {
        QPainter painter(&image);
        PaintCard(painter, m);
    }
    EXPECT_EQ(image.pixelColor(100, 55), ToQColor(clr::Blue));
    // At 20 pixels wide about the middle, 100, the card covers roughly 90 to 110, so x = 55 is now
    // bare.
    EXPECT_EQ(image.pixelColor(55, 55).alpha(), 0);

    image = Blank(200, 90);
    {
        QPainter painter(&image);
        PaintChoiceCircles(painter, 200);
    }
    EXPECT_EQ(image.pixelColor(70, 50), ToQColor(clr::Blue));
    EXPECT_EQ(image.pixelColor(130, 50), ToQColor(clr::Red));
    EXPECT_EQ(image.pixelColor(100, 50).alpha(), 0);
}
