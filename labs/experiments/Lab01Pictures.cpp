/*
 * Paints the lab's two views, the setup row and the last draw, from a scene of an experiment and
 * an optional draw. Both painters clear the background, take the left edge and step from
 * RowLayout(), then place one picture or code box per element, with its number below when the
 * experiment is numbered. The pixmaps come from TLab01Pictures, which builds each on first request
 * and keeps it in a mutable array, so painters can work with a const object.
 */
#include "Lab01Pictures.h"

#include "ObjectPictures.h"
#include "QtText.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

#include <algorithm>

using namespace lab01;

namespace {
const QColor kDigitCard(0xFC, 0xFB, 0xC7), kLetterCard(0xD8, 0xF7, 0xF8);

// Left edge of the first of `count` items and the step between them: 40
// pixels apart when they fit, else squeezed into width - 40.
void RowLayout(int width, int count, int& left, int& step) {
    step = 40;
    // With 17 items in 400 pixels, 680 reaches 360, so the step is 320 / 16 = 20, the row is 16 *
    // 20 + 40 = 360 wide and left is 20. The count test keeps the divisor above zero, and the
    // lower bound of 1 keeps the step positive in a very narrow view.
    if (count > 1 && count * 40 >= width - 40) step = std::max(1, (width - 40 - 40) / (count - 1));
    // An empty row keeps the width of one item, so the table under it stays centred.
    const int rowWidth = count > 0 ? (count - 1) * step + 40 : 40;
    left = (width - rowWidth) / 2;
}

// The far edge of the tray lies at height - 22, the same 22 that DrawSetup() subtracts when it
// places the row, so the two must change together. The sides reach 24 pixels past the row but stay
// 2 pixels inside the view.
void DrawTable(QPainter& p, int width, int height, int left, int rowWidth, const QColor& top) {
    const int x1 = std::max(2, left - 24), x2 = std::min(width - 2, left + rowWidth + 24);
    const int yTop = height - 22, yBottom = height - 8;
    QPolygon poly;
    poly << QPoint(x1 + 14, yTop) << QPoint(x2 - 14, yTop) << QPoint(x2, yBottom) << QPoint(x1, yBottom);
    p.setPen(QColor(0x90, 0x90, 0x90));
    p.setBrush(top);
    p.drawPolygon(poly);
    p.setBrush(QColor(0xC0, 0xC0, 0xC0));
    p.drawRect(QRect(x1, yBottom, x2 - x1, 5));
}

// Element numbers under the row, smaller than the symbols.
void DrawNumber(QPainter& p, const QRect& r, int number) {
    p.save();
    QFont f = p.font();
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(r, Qt::AlignCenter, QString::number(number));
    p.restore();
}

void DrawCodeBox(QPainter& p, const QRect& box, int code, int displayKind, bool hatched) {
    p.setPen(Qt::black);
    p.setBrush(DisplayBoxColor(displayKind));
    p.drawRect(box);
    if (hatched) {
        // The pattern brush paints only its diagonal lines, so the colour filled in before it
        // still shows between them.
        p.setBrush(QBrush(QApplication::palette().highlight().color(), Qt::FDiagPattern));
        p.drawRect(box);
    }
    p.setPen(Qt::black);
    const QString text = ToQ(CodeSymbol(code, displayKind));
    p.save();
    p.setFont(FittedFont(p.font(), text, box.width() - 2));
    p.drawText(box, Qt::AlignCenter, text);
    p.restore();
}
} // namespace

QFont FittedFont(QFont font, const QString& text, int width) {
    // A font set in points reports a pixel size of -1, so its metric height is the starting size
    // that the loop lowers.
    if (font.pixelSize() <= 0) font.setPixelSize(QFontMetrics(font).height());
    while (font.pixelSize() > 6 && QFontMetrics(font).horizontalAdvance(text) > width)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

// The boxes use the two card colours the other way round from the picture cards: numbers get the
// letter colour, characters the digit colour.
QColor DisplayBoxColor(int displayKind) {
    switch (displayKind) {
    case dkNumbers:
        return kLetterCard;
    case dkCharacters:
        return kDigitCard;
    default:
        return Qt::white;
    }
}

TLab01Pictures::TLab01Pictures(const QFont& cardFont) : CardFont(cardFont) {
    // A real transparent pixmap rather than a null one, so Picture() can return a reference of the
    // usual size for a code out of range.
    Empty = QPixmap(40, 40);
    Empty.fill(Qt::transparent);
}

// A null entry means "not drawn yet"; once filled it is returned as it is. Codes 0 to 22 come from
// ObjectPicture(), 23 to 32 become digit cards and the rest letter cards.
const QPixmap& TLab01Pictures::Picture(int code) const {
    if (code < 0 || code >= kAlphabetSize) return Empty;
    QPixmap& picture = Pictures[std::size_t(code)];
    if (!picture.isNull()) return picture;
    if (code < 23) {
        picture = ObjectPicture(code, 40);
        return picture;
    }
    QPixmap card(40, 40);
    card.fill(Qt::transparent); // the white of the card is transparent
    QPainter p(&card);
    p.setPen(Qt::NoPen);
    p.setBrush(code <= 32 ? kDigitCard : kLetterCard);
    // QRect's two corners are inclusive, so this card is 30 by 36 pixels and leaves 5 free at each
    // side and 2 above and below.
    p.drawRect(QRect(QPoint(5, 2), QPoint(34, 37)));
    p.setPen(Qt::black);
    p.setFont(CardFont);
    p.drawText(QRect(0, 0, 40, 40), Qt::AlignCenter,
               ToQ(std::string(1, SymbolAlphabet()[std::size_t(code)])));
    // Painting ends before the card is copied into the cache, because a pixmap with an active
    // painter cannot simply be shared.
    p.end();
    picture = card;
    return picture;
}

const QPixmap& TLab01Pictures::Table(TModelKind kind) const {
    static constexpr TTablePicture kinds[] = {TTablePicture::Coin, TTablePicture::Pin, TTablePicture::Die};
    // Kinds above 2 fall back to the die, which keeps the index inside both arrays.
    const std::size_t i = std::size_t(std::min<int>(kind, 2));
    if (TablePictures[i].isNull()) TablePictures[i] = TablePicture(kinds[i], 40);
    return TablePictures[i];
}

void DrawSetup(QPainter& p, const QSize& size, const TLab01Pictures& pictures, const TSetupScene& scene) {
    const int w = size.width(), h = size.height();
    p.fillRect(QRect(QPoint(0, 0), size), QApplication::palette().window());
    if (!scene.Exp) return;
    const TExperiment& e = *scene.Exp;
    // A numbered row stands higher: its numbers go between it and the tray.
    const int numbers = e.ModelKind > mkDie && e.Numbered ? 14 : 0;
    // At height 80 a numbered row gets top 14 and box height 80 - 22 - 14 - 2 - 14 = 28: boxes
    // fill 16 to 44, numbers 44 to 58, where the tray begins. At height 60 top stops at 0 and the
    // boxes shrink to 22.
    const int top = std::max(0, h - 22 - 30 - numbers);
    // The boxes give up height where the numbers would reach the tray.
    const int boxHeight = std::clamp(h - 22 - numbers - 2 - top, 16, 36);
    if (e.ModelKind <= mkDie) {
        int left = 0, step = 40;
        RowLayout(w, e.N, left, step);
        DrawTable(p, w, h, left, e.N > 0 ? (e.N - 1) * step + 40 : 40, Qt::white);
        const QPixmap& pic = pictures.Table(TModelKind(e.ModelKind));
        for (int i = 0; i < e.N; ++i)
            p.drawPixmap(left + i * step, top, pic);
        return;
    }
    if (e.M() == 0) {
        p.setPen(Qt::black);
        p.drawText(QRect(0, 0, w, h - 4), Qt::AlignHCenter | Qt::AlignBottom,
                   QStringLiteral("Задайте условия опыта"));
        return;
    }
    int left = 0, step = 40;
    RowLayout(w, e.M(), left, step);
    DrawTable(p, w, h, left, (e.M() - 1) * step + 40, QColor(0xA0, 0xA0, 0xA0));
    const QColor highlight = QApplication::palette().highlight().color();
    for (int i = 0; i < e.M(); ++i) {
        const int code = e.Codes[std::size_t(i)];
        // A draw holds one byte per element, its value being the element number from 1, so the
        // loop index is shifted by one before the search.
        const bool drawn = scene.LastDraw && scene.LastDraw->find(char(i + 1)) != std::string::npos;
        const int x = left + i * step;
        if (e.DisplayKind == dkPictures) {
            // This is a copy on purpose: painting on it detaches it from the cached picture, which
            // stays untinted for later calls.
            QPixmap pic = pictures.Picture(code);
            if (drawn) {
                QPainter tint(&pic);
                // SourceAtop colours only where the picture already has pixels, so the transparent
                // surroundings stay clear.
                tint.setCompositionMode(QPainter::CompositionMode_SourceAtop);
                tint.fillRect(pic.rect(), QColor(highlight.red(), highlight.green(), highlight.blue(), 140));
            }
            p.drawPixmap(x, top, pic);
        } else {
            DrawCodeBox(p, QRect(x + 4, top + 2, 32, boxHeight), code, e.DisplayKind, drawn);
        }
        if (e.Numbered) DrawNumber(p, QRect(x, top + 2 + boxHeight, 40, 14), i + 1);
    }
}

void DrawResult(QPainter& p, const QSize& size, const TLab01Pictures& pictures, const TSetupScene& scene) {
    const int w = size.width(), h = size.height();
    p.fillRect(QRect(QPoint(0, 0), size), QApplication::palette().window());
    if (!scene.Exp || !scene.LastDraw) return;
    const TExperiment& e = *scene.Exp;
    const std::string& draw = *scene.LastDraw;
    const int n = int(draw.size());
    int left = 0, step = 40;
    RowLayout(w, n, left, step);
    for (int i = 0; i < n; ++i) {
        // The cast through unsigned char keeps element numbers above 127 from turning negative
        // where char is signed.
        const int element = static_cast<unsigned char>(draw[std::size_t(i)]);
        // A number the current experiment does not have is skipped before it can index Codes; its
        // place in the row stays empty.
        if (element < 1 || element > e.M()) continue;
        const int code = e.Codes[std::size_t(element - 1)];
        const int x = left + i * step;
        if (e.DisplayKind == dkPictures)
            p.drawPixmap(x, 2, pictures.Picture(code));
        else
            DrawCodeBox(p, QRect(x + 4, 2, 32, 36), code, e.DisplayKind, false);
        if (e.Numbered) DrawNumber(p, QRect(x, h - 16, 40, 14), element);
    }
}
