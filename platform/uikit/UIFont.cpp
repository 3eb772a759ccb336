#include "platform/uikit/UIFont.h"

#include <QDir>
#include <QHash>
#include <QThread>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QMutex>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <QVarLengthArray>

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>
#include <cmath>
#include <clocale>

namespace {

const char *kFamily = "Noto Sans CJK SC";

QFont buildFont(int pixels, bool bold, bool italic)
{
    UIFont::ensureLoaded();
    QFont f(QString::fromLatin1(kFamily));
    f.setStyleStrategy(QFont::PreferAntialias);
    f.setHintingPreference(QFont::PreferNoHinting);
    // One point is one scene unit whatever the paint device's resolution: pixel sizes.
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// Screens ask for the same few fonts for every label and button: each one is made once (on the
// GUI thread, where fonts are used) and shared.
// Sizes come from outside text too (template fonts such as "{9999999999,b}"): a size that is not
// a number or lies outside what a screen can show takes the nearest of these.
constexpr double kFontMinPixels = 1;
constexpr double kFontMaxPixels = 2048;

QFont makeFont(double points, bool bold, bool italic = false)
{
    const double bounded = std::isfinite(points) ? std::clamp(points, kFontMinPixels, kFontMaxPixels) : kFontMinPixels;
    const int pixels = int(std::lround(bounded));
    if (!QGuiApplication::instance() || QThread::currentThread() != QGuiApplication::instance()->thread())
        return buildFont(pixels, bold, italic);
    static QHash<int, QFont> made;
    const int key = pixels * 4 + (bold ? 2 : 0) + (italic ? 1 : 0);
    auto it = made.constFind(key);
    if (it == made.constEnd())
        it = made.insert(key, buildFont(pixels, bold, italic));
    return it.value();
}

// Screens measure the same texts on every rebuild (button titles, floor captions, prices), and
// shaping a text is most of what measuring it costs: the GUI thread keeps what it measured, by
// font, text and limits. Other threads measure afresh. Bounded: a full cache starts over.
struct TextMeasureKey {
    int font = 0; // see textMeasureFontNumber
    QString text;
    double width = -1; // -1: the plain one-line width
    int mode = 0;
    int maxLines = 0;
    double maxHeight = 0;
    bool operator==(const TextMeasureKey &o) const
    {
        return font == o.font && width == o.width && mode == o.mode && maxLines == o.maxLines && maxHeight == o.maxHeight
               && text == o.text;
    }
};

size_t qHash(const TextMeasureKey &k, size_t seed = 0) noexcept
{
    return qHashMulti(seed, k.text, k.font, k.width, k.mode, k.maxLines, k.maxHeight);
}

constexpr qsizetype kTextMeasureCacheLimit = 4096;

bool textMeasureCacheUsable()
{
    return QGuiApplication::instance() && QThread::currentThread() == QGuiApplication::instance()->thread();
}

QHash<TextMeasureKey, PXTextMeasure::Layout> &textMeasureLayouts()
{
    static QHash<TextMeasureKey, PXTextMeasure::Layout> layouts;
    return layouts;
}

QHash<TextMeasureKey, double> &textMeasureWidths()
{
    static QHash<TextMeasureKey, double> widths;
    return widths;
}

// Most texts here are Chinese, digits and prices, and for those shaping adds nothing to the
// glyphs' own advances: the system font kerns only among Latin letters (fullwidth ones too),
// ASCII punctuation and the dash, and these characters take no ligatures or marks (the ellipsis
// changes with its neighbours: it is shaped). So a text made of them in which no two kerning
// characters stand side by side is as wide as the sum of its characters' advances. The GUI thread keeps those per font; shaping a text costs as much as
// looking up a few hundred advances. Any other text is shaped. The uikit tests hold the font to
// this, pair by pair, across sizes and weights.
enum class GlyphKind { Plain, Kerning, Shaped };

GlyphKind glyphKind(char16_t c)
{
    if ((c >= u'0' && c <= u'9') || c == u' ')
        return GlyphKind::Plain;
    if ((c > 0x20 && c < 0x7f) || (c >= 0xff21 && c <= 0xff3a) || (c >= 0xff41 && c <= 0xff5a)) // ASCII, fullwidth letters
        return GlyphKind::Kerning;
    if ((c >= 0x4e00 && c <= 0x9fff)      // CJK ideographs
        || (c >= 0x3000 && c <= 0x3029)   // CJK punctuation (its combining marks follow)
        || (c >= 0xff01 && c <= 0xff5e)   // fullwidth forms
        || (c >= 0xffe0 && c <= 0xffe6)   // fullwidth signs
        || c == 0xa5 || c == 0xb7         // yen, middle dot
        || c == 0x2018 || c == 0x2019 || c == 0x201c || c == 0x201d)
        return GlyphKind::Plain;
    if (c == 0x2014)
        return GlyphKind::Kerning;
    return GlyphKind::Shaped;
}

// Shaping picks glyph forms by the C library's language (Japanese punctuation is not Chinese
// punctuation): the sums hold for the languages the font was checked under.
bool localeShapesAsChecked()
{
    static const bool checked = [] {
        const char *name = std::setlocale(LC_CTYPE, nullptr);
        const QByteArray locale = name ? QByteArray(name) : QByteArray("C");
        return locale == "C" || locale == "POSIX" || locale.startsWith("C.") || locale.startsWith("zh") || locale.startsWith("en");
    }();
    return checked;
}

// Whether the sum of the characters' advances is `text`'s width (see above).
bool widthIsSumOfAdvances(const QString &text)
{
    if (!localeShapesAsChecked())
        return false;
    bool lastKerns = false;
    for (const QChar ch : text) {
        const GlyphKind kind = glyphKind(ch.unicode());
        if (kind == GlyphKind::Shaped || (kind == GlyphKind::Kerning && lastKerns))
            return false;
        lastKerns = kind == GlyphKind::Kerning;
    }
    return true;
}

// The advances of one font, by character: a small open-addressed table (a page meets a few
// hundred characters; the table doubles as it fills). Advances are multiples of 1/64 point, so a
// float holds them exactly.
class FontAdvances
{
public:
    explicit FontAdvances(const QFont &font) : raw_(QRawFont::fromFont(font)), entries_(kFirstCapacity) {}

    double widthOf(const QString &text, const QFontMetricsF &metrics)
    {
        learnUnknown(text, metrics);
        double width = 0;
        for (const QChar ch : text)
            width += entries_[find(ch.unicode())].advance;
        return width;
    }

private:
    struct Entry {
        char16_t ch = 0; // 0: free (U+0000 is never added up)
        float advance = 0;
    };
    static constexpr size_t kFirstCapacity = 256;

    // The entry of `c`, or the free one where it would go.
    size_t find(char16_t c) const
    {
        const size_t mask = entries_.size() - 1;
        size_t i = (size_t(c) * 40503u >> 4) & mask;
        while (entries_[i].ch != 0 && entries_[i].ch != c)
            i = (i + 1) & mask;
        return i;
    }

    void add(char16_t c, float advance)
    {
        if ((used_ + 1) * 2 > entries_.size()) {
            std::vector<Entry> old(entries_.size() * 2);
            old.swap(entries_);
            for (const Entry &e : old)
                if (e.ch != 0)
                    entries_[find(e.ch)] = e;
        }
        Entry &e = entries_[find(c)];
        used_ += e.ch == 0;
        e = {c, advance};
    }

    // Reads the advances of `text`'s characters not known yet from the font file in one call; a
    // character the file lacks is measured as Qt draws it, from the font it falls back to.
    void learnUnknown(const QString &text, const QFontMetricsF &metrics)
    {
        QVarLengthArray<QChar, 64> unknown;
        for (const QChar ch : text)
            if (entries_[find(ch.unicode())].ch == 0 && !std::count(unknown.cbegin(), unknown.cend(), ch))
                unknown.append(ch);
        if (unknown.isEmpty())
            return;
        QVarLengthArray<quint32, 64> glyphs(unknown.size());
        QVarLengthArray<QPointF, 64> advances(unknown.size());
        int count = int(glyphs.size());
        const bool read = raw_.glyphIndexesForChars(unknown.constData(), int(unknown.size()), glyphs.data(), &count)
                          && count == int(unknown.size())
                          && raw_.advancesForGlyphIndexes(glyphs.constData(), advances.data(), count, QRawFont::SeparateAdvances);
        for (qsizetype i = 0; i < unknown.size(); ++i)
            add(unknown.at(i).unicode(), float(read && glyphs.at(i) != 0 ? advances.at(i).x() : metrics.horizontalAdvance(unknown.at(i))));
    }

    QRawFont raw_; // the font's own file: many advances read in one call
    std::vector<Entry> entries_;
    size_t used_ = 0;
};
// What the GUI thread keeps per font. The text caches' keys name their font by its number here:
// hashing a font's whole description cost more than hashing the text. Screens use a few fonts,
// one after another (those made by UIFont are shared, so a comparison is mostly a pointer
// comparison), and the last one found is tried first. Bounded: too many fonts (labels that
// shrink to fit make one per size) start every cache over.
struct TextMeasureFont {
    explicit TextMeasureFont(const QFont &f) : font(f) {}
    QFont font;
    double lineHeight = -1;                  // -1: not asked for yet
    std::unique_ptr<FontAdvances> advances;  // made for the first text added up
};
constexpr qsizetype kTextMeasureFontsKept = 128;

// A deque: an entry stays where it is while others are added.
std::deque<TextMeasureFont> &textMeasureFonts()
{
    static std::deque<TextMeasureFont> fonts;
    return fonts;
}

int textMeasureFontNumber(const QFont &font)
{
    static qsizetype last = 0;
    std::deque<TextMeasureFont> &fonts = textMeasureFonts();
    const qsizetype count = qsizetype(fonts.size());
    if (last < count && fonts[size_t(last)].font == font)
        return int(last);
    for (qsizetype i = 0; i < count; ++i)
        if (fonts[size_t(i)].font == font)
            return int(last = i);
    if (count >= kTextMeasureFontsKept)
        PXTextMeasure::clearCache();
    fonts.emplace_back(font);
    return int(last = qsizetype(fonts.size()) - 1);
}

TextMeasureFont &textMeasureFont(const QFont &font) { return textMeasureFonts()[size_t(textMeasureFontNumber(font))]; }

// `text`'s one-line width, from the kept advances where that is exact (GUI thread only).
double advanceOfText(const QString &text, const QFont &font, const QFontMetricsF &metrics)
{
    if (text.isEmpty())
        return 0;
    if (!textMeasureCacheUsable() || !widthIsSumOfAdvances(text))
        return metrics.horizontalAdvance(text);
    TextMeasureFont &kept = textMeasureFont(font);
    if (!kept.advances)
        kept.advances = std::make_unique<FontAdvances>(font);
    return kept.advances->widthOf(text, metrics);
}

} // namespace

QString UIFont::systemFontFamily() { return QString::fromLatin1(kFamily); }

void UIFont::ensureLoaded()
{
    static bool done = false;
    static QMutex mutex;
    QMutexLocker lock(&mutex);
    if (done || !QGuiApplication::instance())
        return;
    done = true;
    if (QFontDatabase::families().contains(QString::fromLatin1(kFamily)))
        return;
    // The family is not registered with fontconfig: load the collection files directly.
    for (const QString &dir : {QStringLiteral("/usr/share/fonts/opentype/noto"), QStringLiteral("/usr/share/fonts/truetype/noto")}) {
        QDir d(dir);
        for (const QString &f : d.entryList({"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc"}, QDir::Files))
            QFontDatabase::addApplicationFont(d.filePath(f));
    }
}

QFont UIFont::systemFontOfSize(double points) { return makeFont(points, false); }
QFont UIFont::boldSystemFontOfSize(double points) { return makeFont(points, true); }
QFont UIFont::italicSystemFontOfSize(double points) { return makeFont(points, false, true); }

QFont UIFont::fontWithName(const QString &name, double points)
{
    const bool bold = name.contains("Bold", Qt::CaseInsensitive) || name.contains("Heavy", Qt::CaseInsensitive) ||
                      name.contains("Medium", Qt::CaseInsensitive);
    const bool italic = name.contains("Italic", Qt::CaseInsensitive) || name.contains("Oblique", Qt::CaseInsensitive);
    return makeFont(points, bold, italic);
}

QFont UIFont::fontWithSize(const QFont &font, double points)
{
    QFont f = font;
    f.setPixelSize(std::max(1, int(std::lround(points))));
    return f;
}

double UIFont::pointSize(const QFont &font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
}

double UIFont::lineHeight(const QFont &font) { return PXTextMeasure::lineHeight(font); }

// The glyphs of one drawn line, from its baseline's left end, and the font they were shaped in.
struct PXTextMeasure::ShapedLine {
    bool made = false;
    QFont font;
    QList<QGlyphRun> runs;
};

// --- measuring --------------------------------------------------------------------------------

double PXTextMeasure::lineHeight(const QFont &font)
{
    if (!textMeasureCacheUsable())
        return std::ceil(QFontMetricsF(font).height());
    TextMeasureFont &kept = textMeasureFont(font);
    if (kept.lineHeight < 0)
        kept.lineHeight = std::ceil(QFontMetricsF(font).height());
    return kept.lineHeight;
}

int PXTextMeasure::lineLimit(double lineHeight, int maxLines, double maxHeight)
{
    int limit = maxLines > 0 ? maxLines : INT_MAX;
    if (maxHeight > 0)
        limit = std::min(limit, std::max(1, int(std::floor((maxHeight + 0.5) / lineHeight))));
    return limit;
}

double PXTextMeasure::widthOfText(const QString &text, const QFont &font)
{
    if (text.isEmpty() || !textMeasureCacheUsable())
        return QFontMetricsF(font).horizontalAdvance(text);
    QHash<TextMeasureKey, double> &widths = textMeasureWidths();
    const TextMeasureKey key{textMeasureFontNumber(font), text};
    auto it = widths.constFind(key);
    if (it != widths.constEnd())
        return it.value();
    if (widths.size() >= kTextMeasureCacheLimit)
        widths.clear();
    const double w = advanceOfText(text, font, QFontMetricsF(font));
    widths.insert(key, w);
    return w;
}

void PXTextMeasure::clearCache()
{
    textMeasureWidths().clear();
    textMeasureLayouts().clear();
    textMeasureFonts().clear();
}

PXTextMeasure::Layout PXTextMeasure::layout(const QString &input, const QFont &font, double width,
                                            NSLineBreakMode mode, int maxLines, double maxHeight)
{
    if (input.isEmpty() || !textMeasureCacheUsable())
        return layoutText(input, font, width, mode, maxLines, maxHeight);
    QHash<TextMeasureKey, Layout> &layouts = textMeasureLayouts();
    const TextMeasureKey key{textMeasureFontNumber(font), input, std::max(0.0, width), int(mode), std::max(0, maxLines), std::max(0.0, maxHeight)};
    auto it = layouts.constFind(key);
    if (it != layouts.constEnd())
        return it.value();
    if (layouts.size() >= kTextMeasureCacheLimit)
        layouts.clear();
    Layout out = layoutText(input, font, width, mode, maxLines, maxHeight);
    layouts.insert(key, out);
    return out;
}

PXTextMeasure::Layout PXTextMeasure::layoutText(const QString &input, const QFont &font, double width,
                                                NSLineBreakMode mode, int maxLines, double maxHeight)
{
    Layout out;
    if (input.isEmpty())
        return out;
    QString text = input;
    if (text.contains(QChar('\r'))) {
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(QChar('\r'), QChar('\n'));
    }
    QFontMetricsF fm(font);
    const double lh = PXTextMeasure::lineHeight(font);
    const int lineLimit = PXTextMeasure::lineLimit(lh, maxLines, maxHeight);
    const bool unlimitedWidth = width <= 0;
    // Most labels are one line that fits: that line is the whole text (no trailing space to drop).
    if (!text.contains(QChar('\n')) && !text.endsWith(QChar(' '))) {
        const double w = advanceOfText(text, font, fm);
        if (unlimitedWidth || w <= width + 0.01) {
            out.lines.append({text, w, 0, std::make_shared<PXTextMeasure::ShapedLine>()});
            out.size = QSizeF(std::ceil(unlimitedWidth || mode == NSLineBreakMode::ByClipping ? w : std::min(w, width)), lh);
            return out;
        }
    }
    const bool truncating = mode == NSLineBreakMode::ByTruncatingHead || mode == NSLineBreakMode::ByTruncatingTail ||
                            mode == NSLineBreakMode::ByTruncatingMiddle;
    const Qt::TextElideMode elide = mode == NSLineBreakMode::ByTruncatingHead     ? Qt::ElideLeft
                                    : mode == NSLineBreakMode::ByTruncatingMiddle ? Qt::ElideMiddle
                                                                                  : Qt::ElideRight;

    // Break into lines: paragraphs at newlines, then wrapping inside each paragraph. Each line
    // remembers where it starts in the text so the last one can take the rest when cut, and
    // its width once measured (shaping a text is most of what laying it out costs, so no line
    // is measured twice; -1: not measured yet).
    QStringList lines;
    QList<int> starts;
    QList<double> widths;
    const QStringList paragraphs = text.split('\n');
    bool more = false;
    int paraStart = 0;
    for (const QString &para : paragraphs) {
        if (int(lines.size()) >= lineLimit) {
            more = true;
            break;
        }
        // A paragraph that fits whole is one line (the wrapping engine measures a hair wider
        // than the metrics every caller sizes with).
        const double paraWidth = advanceOfText(para, font, fm);
        if (unlimitedWidth || para.isEmpty() || paraWidth <= width + 0.01) {
            lines.append(para);
            starts.append(paraStart);
            widths.append(paraWidth);
        } else {
            QTextLayout tl(para, font);
            QTextOption opt;
            opt.setWrapMode(mode == NSLineBreakMode::ByCharWrapping ? QTextOption::WrapAnywhere
                                                                    : QTextOption::WrapAtWordBoundaryOrAnywhere);
            tl.setTextOption(opt);
            tl.beginLayout();
            while (true) {
                QTextLine l = tl.createLine();
                if (!l.isValid())
                    break;
                l.setLineWidth(width + 0.5);
                if (int(lines.size()) >= lineLimit) {
                    more = true;
                    break;
                }
                lines.append(para.mid(l.textStart(), l.textLength()));
                starts.append(paraStart + l.textStart());
                widths.append(-1);
            }
            tl.endLayout();
            if (more)
                break;
        }
        paraStart += int(para.size()) + 1;
    }
    if (more && !lines.isEmpty()) {
        out.truncated = true;
        if (truncating && !unlimitedWidth) {
            QString rest = text.mid(starts.last());
            rest.replace('\n', ' ');
            lines.last() = fm.elidedText(rest, elide, width);
            widths.last() = -1;
        }
    }
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString &l = lines[i];
        // Trailing spaces at a wrap do not count.
        while (l.endsWith(' ') && l.size() > 1) {
            l.chop(1);
            widths[i] = -1;
        }
        if (widths.at(i) < 0)
            widths[i] = advanceOfText(l, font, fm);
        if (!unlimitedWidth && widths.at(i) > width + 0.5) {
            if (truncating) {
                l = fm.elidedText(l, elide, width);
                widths[i] = advanceOfText(l, font, fm);
                out.truncated = true;
            }
        }
    }
    double y = 0, w = 0;
    out.lines.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        Line line;
        line.shaped = std::make_shared<ShapedLine>();
        line.text = lines.at(i);
        line.width = widths.at(i);
        line.y = y;
        y += lh;
        w = std::max(w, line.width);
        out.lines.append(line);
    }
    if (!unlimitedWidth && mode != NSLineBreakMode::ByClipping)
        w = std::min(w, width);
    out.size = QSizeF(std::ceil(w), y);
    return out;
}

PXTextMeasure::Placed PXTextMeasure::placeInFrame(const QString &text, const QFont &font, const QRectF &frame,
                                                  NSLineBreakMode mode, int maxLines)
{
    const double lh = lineHeight(font);
    const double height = maxLines == 1 ? std::min(frame.height(), lh)
                                        : std::min(frame.height(), layout(text, font, frame.width(), mode, maxLines, frame.height()).size.height());
    Placed out;
    out.top = frame.top() + (frame.height() - height) / 2;
    out.layout = layout(text, font, frame.width(), mode, maxLines, std::max(height, lh));
    return out;
}

namespace {
// Shapes `text` in `font` as one line, as QPainter::drawText does, with the glyph positions
// taken from the line's baseline.
QList<QGlyphRun> textMeasureShapeLine(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return {};
    const QPointF toBaseline(0, -line.ascent());
    QList<QGlyphRun> runs = line.glyphRuns();
    for (QGlyphRun &run : runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF &p : positions)
            p += toBaseline;
        run.setPositions(positions);
    }
    return runs;
}

// Draws `line` with its baseline's left end at `origin`: from its kept glyphs on the GUI thread
// (shaped now the first time), else shaped by the painter.
void textMeasureDrawLine(QPainter *painter, const PXTextMeasure::Line &line, const QFont &font, const QPointF &origin)
{
    PXTextMeasure::ShapedLine *shaped = line.shaped.get();
    if (!shaped || !textMeasureCacheUsable()) {
        painter->drawText(origin, line.text);
        return;
    }
    if (!shaped->made || !(shaped->font == font)) {
        shaped->runs = textMeasureShapeLine(line.text, font);
        shaped->font = font;
        shaped->made = true;
    }
    for (const QGlyphRun &run : std::as_const(shaped->runs))
        painter->drawGlyphRun(origin, run);
}
} // namespace

void PXTextMeasure::drawLines(QPainter *painter, const Layout &layout, const QFont &font, const QRectF &rect,
                              NSTextAlignment alignment, const QPointF &offset)
{
    painter->setFont(font);
    const QFontMetricsF fm(font);
    const double ascent = fm.ascent();
    // Lines are whole points high: the glyphs sit in the middle of the rounding.
    const double extra = (std::ceil(fm.height()) - fm.height()) / 2;
    for (const Line &line : layout.lines) {
        double x = rect.left();
        if (alignment == NSTextAlignment::Center)
            x += (rect.width() - line.width) / 2;
        else if (alignment == NSTextAlignment::Right)
            x += rect.width() - line.width;
        textMeasureDrawLine(painter, line, font, QPointF(x, rect.top() + line.y + extra + ascent) + offset);
    }
}

QSizeF PXTextMeasure::sizeOfText(const QString &text, const QFont &font, double width, NSLineBreakMode mode, int maxLines)
{
    return layout(text, font, width, mode, maxLines).size;
}
