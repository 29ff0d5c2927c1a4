/*
 * Converts between a TClock and its text description. Parse starts from DefaultClock and applies
 * one line at a time through a table of setters keyed by the lower-cased key. Each setter splits
 * its value with words() and checks the parts with color(), number() or choice(). A fault is
 * rethrown with its line number, and Read adds the path. Write goes the other way and refuses any
 * field whose text could not be read back to the same value.
 */
#include "SkinDescription.h"

#include "common/BrevalonError.h"

#include <QColor>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <functional>

namespace SkinDescription {

namespace {
// The words of a value; the last part of `parts` words keeps its spaces (a file or font name).
QStringList words(const QString& value, int parts) {
    QStringList out;
    QString rest = value.trimmed();
    // Each pass takes one word up to a single space and trims what is left, until only the last
    // part remains. For example, "55 #000000 Old Oak.bmp" with parts 3 gives "55", "#000000" and
    // "Old Oak.bmp".
    while (out.size() + 1 < parts && !rest.isEmpty()) {
        const qsizetype space = rest.indexOf(u' ');
        out << rest.left(space < 0 ? rest.size() : space);
        rest = space < 0 ? QString() : rest.mid(space + 1).trimmed();
    }
    if (!rest.isEmpty())
        out << rest;
    // An empty value or too few words fails here. Extra words never fail here: they stay in the
    // last word, where number() or color() then refuses them.
    if (out.size() != parts)
        throw BrevalonError(QStringLiteral("expected %1 values").arg(parts));
    return out;
}

TColor color(const QString& text) {
    const QColor c = QColor::fromString(text);
    // Only the '#' form is accepted, so a name that QColor reads, such as "red", is refused. This
    // keeps input in the same form Write produces.
    if (!text.startsWith(u'#') || !c.isValid())
        throw BrevalonError(QStringLiteral("bad colour \"%1\" (#rrggbb)").arg(text));
    return Color::FromQColor(c);
}

qint32 number(const QString& text, int low, int high) {
    bool ok = false;
    const int n = text.toInt(&ok);
    // Text that toInt cannot read and a number outside low..high give the same message, which
    // shows the allowed range.
    if (!ok || n < low || n > high)
        throw BrevalonError(
            QStringLiteral("bad number \"%1\" (%2..%3)").arg(text).arg(low).arg(high));
    return n;
}

int choice(const QString& text, const QStringList& names) {
    // Only the value is lower-cased, so `names` must be lower case. The index is what gets stored,
    // so the order of `names` matters; for example, "Bottom" among the readout positions gives 3.
    const qsizetype i = names.indexOf(text.toLower());
    if (i < 0)
        throw BrevalonError(
            QStringLiteral("bad value \"%1\" (%2)").arg(text, names.join(QStringLiteral(" | "))));
    return int(i);
}

tBandColor band(const QString& value) {
    const QStringList w = words(value, 4);
    return {color(w[0]), number(w[1], 0, 100), color(w[2]), number(w[3], 0, 100)};
}

using Setter = std::function<void(TClock&, const QString&)>;

const QHash<QString, Setter>& setters() {
    static const QHash<QString, Setter> table{
        {"shape",
         [](TClock& c, const QString& v) {
             // round is 0 and sets neither flag, square 1 sets SqrShape only, and rounded 2 sets
             // both. Write maps the flags back the same way.
             const int shape = choice(v, {"round", "square", "rounded"});
             c.SqrShape = shape != 0;
             c.Rounded = shape == 2;
         }},
        {"size",
         [](TClock& c, const QString& v) {
             c.Size = number(v, 50, 4000);
         }},
        {"outerband",
         [](TClock& c, const QString& v) {
             c.OuterBand = band(v);
         }},
        {"innerband",
         [](TClock& c, const QString& v) {
             c.InnerBand = band(v);
         }},
        {"midbandcolor",
         [](TClock& c, const QString& v) {
             c.MidBandColor = color(v);
         }},
        {"tics",
         [](TClock& c, const QString& v) {
             const QStringList w = words(v, 2);
             c.TicsColor = color(w[0]);
             c.TicsWidth = number(w[1], 0, 50);
         }},
        {"seconds",
         [](TClock& c, const QString& v) {
             const QStringList w = words(v, 2);
             c.SecColor = color(w[0]);
             c.SecStyle = number(w[1], 0, 8);
         }},
        {"texture",
         [](TClock& c, const QString& v) {
             const QStringList w = words(v, 3);
             c.TexTransparency = number(w[0], 0, 100);
             c.TexColor = color(w[1]);
             c.TexStyle.setText(w[2]);
         }},
        {"readout",
         [](TClock& c, const QString& v) {
             const QStringList w = words(v, 4);
             c.Digit.Position = choice(w[0], {"off", "top", "middle", "bottom"});
             c.Digit.Size = number(w[1], 1, 100);
             c.Digit.Color = color(w[2]);
             c.Digit.FontName.setText(w[3]);
         }},
        {"readoutseconds",
         [](TClock& c, const QString& v) {
             // "yes" is index 0 and "no" is 1, so DigitSec is non-zero for "no", and Write reads
             // it that way.
             c.DigitSec = choice(v, {"yes", "no"});
         }},
        {"trans",
         [](TClock& c, const QString& v) {
             c.Trans = std::uint8_t(number(v, 0, 100));
         }},
    };
    return table;
}
} // namespace

TClock Parse(const QString& text) {
    TClock clock = DefaultClock();
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r?\n")));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The line is trimmed first, so a '#' after leading blanks still starts a comment. A '#'
        // later in the line belongs to the value.
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        try {
            // The split is at the first '=', so a value may itself contain '='. A key given twice
            // is simply applied twice, and the later line wins.
            const qsizetype equals = line.indexOf(u'=');
            if (equals < 0)
                throw BrevalonError(QStringLiteral("expected \"Key = value\""));
            const QString key = line.left(equals).trimmed();
            const auto setter = setters().constFind(key.toLower());
            if (setter == setters().constEnd())
                throw BrevalonError(QStringLiteral("unknown key \"%1\"").arg(key));
            (*setter)(clock, line.mid(equals + 1).trimmed());
        } catch (const BrevalonError& error) {
            throw BrevalonError(QStringLiteral("line %1: %2").arg(i + 1).arg(error.text()));
        }
    }
    return clock;
}

namespace {
QString written(TColor c, const char* field) {
    // A system colour is resolved only when drawn: no "#rrggbb" stands for it.
    if (c < 0 || (c & 0xFF000000) != 0)
        throw BrevalonError(QStringLiteral("%1: colour %2 has no #rrggbb form")
                                .arg(QLatin1String(field))
                                .arg(quint32(c), 8, 16, QLatin1Char('0')));
    // At this point only the low 24 bits can be set, and QColor::name() gives them as "#rrggbb",
    // which color() reads back.
    return Color::ToQColor(c).name();
}

// The qint64 parameter holds any of the integer field types unchanged. Each call passes the range
// the key is written under, so a value outside it fails here, with the field's name, instead of
// becoming text that Parse would refuse.
QString written(qint64 n, int low, int high, const char* field) {
    if (n < low || n > high)
        throw BrevalonError(QStringLiteral("%1: %2 is outside %3..%4")
                                .arg(QLatin1String(field))
                                .arg(n)
                                .arg(low)
                                .arg(high));
    return QString::number(n);
}

template <std::size_t Capacity>
QString writtenName(const ShortString<Capacity>& stored, const char* field) {
    const QString name = stored.text();
    // Bytes this computer's encoding cannot read would come back as other bytes.
    if (name.isEmpty() || name != name.trimmed() || name.contains(u'\n') || name.contains(u'\r') ||
        name.toLocal8Bit() != stored.bytes())
        throw BrevalonError(
            QStringLiteral("%1: \"%2\" cannot stand on a line").arg(QLatin1String(field), name));
    return name;
}

QString writtenBand(const tBandColor& b, const char* field) {
    return QStringList{written(b.StColor, field), written(b.MidColor, 0, 100, field),
                       written(b.EndColor, field), written(b.Edge, 0, 100, field)}
        .join(u' ');
}
} // namespace

QString Write(const TClock& c) {
    // SqrShape and Rounded have three named combinations. Rounded 1 with SqrShape 0, or either
    // flag above 1, has no Shape name and fails here.
    if (c.SqrShape > 1 || c.Rounded > 1 || (c.Rounded && !c.SqrShape))
        throw BrevalonError(QStringLiteral("Shape: square %1 with rounded %2 has no name")
                                .arg(c.SqrShape)
                                .arg(c.Rounded));
    if (c.Digit.Position < 0 || c.Digit.Position > 3)
        throw BrevalonError(
            QStringLiteral("Readout: position %1 is outside 0..3").arg(c.Digit.Position));
    if (c.DigitSec > 1)
        throw BrevalonError(
            QStringLiteral("ReadoutSeconds: %1 is neither 0 nor 1").arg(c.DigitSec));
    // The shape index is c.SqrShape ? 1 + c.Rounded : 0, which gives 0, 1 or 2 in the order the
    // shape setter's choice() uses. The checks above keep this index and Position inside these
    // arrays.
    static const char* const shapes[] = {"round", "square", "rounded"};
    static const char* const positions[] = {"off", "top", "middle", "bottom"};
    const QStringList lines{
        QStringLiteral("Shape = %1").arg(QLatin1String(shapes[c.SqrShape ? 1 + c.Rounded : 0])),
        QStringLiteral("Size = ") + written(c.Size, 50, MaxClockSize, "Size"),
        QStringLiteral("OuterBand = ") + writtenBand(c.OuterBand, "OuterBand"),
        QStringLiteral("InnerBand = ") + writtenBand(c.InnerBand, "InnerBand"),
        QStringLiteral("MidBandColor = ") + written(c.MidBandColor, "MidBandColor"),
        QStringLiteral("Tics = %1 %2")
            .arg(written(c.TicsColor, "Tics"), written(c.TicsWidth, 0, 50, "Tics")),
        QStringLiteral("Seconds = %1 %2")
            .arg(written(c.SecColor, "Seconds"), written(c.SecStyle, 0, 8, "Seconds")),
        QStringLiteral("Texture = %1 %2 %3")
            .arg(written(c.TexTransparency, 0, 100, "Texture"), written(c.TexColor, "Texture"),
                 writtenName(c.TexStyle, "Texture")),
        QStringLiteral("Readout = %1 %2 %3 %4")
            .arg(QLatin1String(positions[c.Digit.Position]),
                 written(c.Digit.Size, 1, 100, "Readout"), written(c.Digit.Color, "Readout"),
                 writtenName(c.Digit.FontName, "Readout")),
        QStringLiteral("ReadoutSeconds = %1").arg(c.DigitSec ? "no" : "yes"),
        QStringLiteral("Trans = ") + written(c.Trans, 0, 100, "Trans"),
    };
    // The final newline leaves an empty last line when the text is split again, and Parse skips
    // it.
    return lines.join(u'\n') + u'\n';
}

// The file is decoded as UTF-8. Parse errors already start with "line N:", and here they get the
// path as their detail.
TClock Read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw BrevalonError(file.errorString(), path);
    try {
        return Parse(QString::fromUtf8(file.readAll()));
    } catch (const BrevalonError& error) {
        throw BrevalonError(error.text(), path);
    }
}

} // namespace SkinDescription
