#include "picgen/Pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pictures {
namespace {

// 96 dpi, written into every file so the bytes never depend on the machine.
constexpr int kDotsPerMeter = 3780;

const QColor kOutlineLight(0x8e, 0x8e, 0x8c);
const QColor kOutlineRight(0x6c, 0x6c, 0x6a);
const QColor kOutlineBottom(0x41, 0x41, 0x3f);
const QColor kRimShade(0xd6, 0xd6, 0xd2);
const QColor kBorderGrey(0x97, 0x97, 0x97);
const QColor kFaceGrey(0xac, 0xac, 0xac);
const QColor kBorderPink(0xd5, 0x97, 0x97);
const QColor kFacePink(0xde, 0xac, 0xac);
const QColor kFlagRed(0xc0, 0x11, 0x11);
const QColor kPole(0x70, 0x70, 0x70);
const QColor kQuestion(0x3a, 0x3a, 0x3a);
const QColor kClockFace(0xe0, 0xe0, 0xd1);
const QColor kClockRing(0xc7, 0x5c, 0x5c);
const QColor kClockHand(0x4f, 0x5d, 0x73);
const QColor kBoardFrame(0x8c, 0x8c, 0x8c);
const QColor kBoardDigit(0x73, 0x94, 0xdc);
const QColor kBoardCovered(0xb0, 0xb0, 0xb0);
const QColor kBoardMine(0xd0, 0x14, 0x14);
const QColor kMailRed(0xcc, 0x22, 0x29);
const QColor kPageBlue(0x3b, 0x59, 0x99);

// A spike pointing out of centre at angle degrees (0 = right, clockwise on
// screen), tapering from halfBase at radius r0 to halfTip at radius r1.
QPolygonF Spike(QPointF centre, double degrees, double r0, double halfBase, double r1, double halfTip)
{
    const double a = degrees * std::numbers::pi / 180.0;
    const QPointF along(std::cos(a), std::sin(a));
    const QPointF across(-along.y(), along.x());
    return QPolygonF({centre + along * r0 + across * halfBase, centre + along * r1 + across * halfTip,
                      centre + along * r1 - across * halfTip, centre + along * r0 - across * halfBase});
}

// Metal lit from the upper left: the half of the spike facing the light is
// silver, the other half falls off into black.
QLinearGradient SpikeShading(QPointF centre, double degrees, double r, double half, const QColor& lit,
                             const QColor& mid, const QColor& dark)
{
    const double a = degrees * std::numbers::pi / 180.0;
    const QPointF along(std::cos(a), std::sin(a));
    QPointF across(-along.y(), along.x());
    if (across.x() + across.y() > 0)
        across = -across;
    const QPointF middle = centre + along * r;
    QLinearGradient g(middle + across * half, middle - across * half);
    g.setColorAt(0.0, lit);
    g.setColorAt(0.45, mid);
    g.setColorAt(0.55, dark.lighter(160));
    g.setColorAt(1.0, dark);
    return g;
}

// The flat square shared by the uncovered square and the face of the covered one.
void DrawFace(QPainter& p, const QColor& border, const QColor& bottom)
{
    p.fillRect(QRectF(4, 4, 24, 24), border);
    QLinearGradient face(0, 5, 0, 27);
    face.setColorAt(0, Qt::white);
    face.setColorAt(1, bottom);
    p.fillRect(QRectF(5, 5, 22, 22), face);
}

void DrawTile(QPainter& p)
{
    p.fillRect(QRectF(1, 1, 29, 1), kOutlineLight);
    p.fillRect(QRectF(1, 2, 1, 28), kOutlineLight);
    p.fillRect(QRectF(30, 1, 1, 29), kOutlineRight);
    p.fillRect(QRectF(1, 30, 30, 1), kOutlineBottom);

    p.fillRect(QRectF(2, 2, 28, 28), kRimShade);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({{2, 2}, {30, 2}, {28, 4}, {4, 4}, {4, 28}, {2, 30}}));

    DrawFace(p, kBorderGrey, kFaceGrey);
}

void DrawCover(QPainter& p)
{
    DrawTile(p);
}

void DrawCoverFlag(QPainter& p)
{
    DrawTile(p);
    p.fillRect(QRectF(17, 7, 1, 15), kPole);
    p.setPen(Qt::NoPen);
    p.setBrush(kFlagRed);
    p.drawPolygon(QPolygonF({{17, 7}, {17, 15.5}, {8.5, 11.25}}));
    p.fillRect(QRectF(14, 21, 7, 1), Qt::black);
    p.fillRect(QRectF(12, 22, 11, 2), Qt::black);
}

void DrawCoverQuestion(QPainter& p)
{
    DrawTile(p);
    QPainterPath hook;
    const QRectF bend(12, 7.5, 8, 8);
    hook.arcMoveTo(bend, 180);
    hook.arcTo(bend, 180, -230);
    hook.cubicTo(17.0, 15.9, 16.0, 16.6, 16.0, 18.2);
    hook.lineTo(16.0, 19.6);
    p.strokePath(hook, QPen(kQuestion, 2.8, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.setPen(Qt::NoPen);
    p.setBrush(kQuestion);
    p.drawEllipse(QPointF(16, 24.0), 1.75, 1.75);
}

void DrawSquare(QPainter& p)
{
    DrawFace(p, kBorderGrey, kFaceGrey);
}

void DrawSquareRed(QPainter& p)
{
    DrawFace(p, kBorderPink, kFacePink);
}

void DrawMine(QPainter& p)
{
    const QPointF c(16, 16);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 8; ++i) {
        const double degrees = 45.0 * i;
        // Spikes along the axes run off the frame so their tips fill the edge pixels.
        const double reach = i % 2 == 0 ? 16.6 : 15.2;
        p.setBrush(SpikeShading(c, degrees, 11.0, 2.0, QColor(0xf2, 0xf2, 0xf2), QColor(0xa8, 0xa8, 0xa8),
                                QColor(0x10, 0x10, 0x10)));
        p.drawPolygon(Spike(c, degrees, 7.0, 3.2, reach, 0.7));
    }

    QRadialGradient body(c, 10.0, QPointF(12.4, 12.0));
    body.setColorAt(0.0, QColor(0xff, 0xa0, 0x90));
    body.setColorAt(0.25, QColor(0xf0, 0x3c, 0x2c));
    body.setColorAt(0.7, QColor(0xb4, 0x10, 0x10));
    body.setColorAt(1.0, QColor(0x5c, 0x04, 0x04));
    p.setBrush(body);
    p.drawEllipse(c, 10.0, 10.0);

    const QPointF capCentre(18.4, 18.4);
    QRadialGradient cap(capCentre, 2.9, capCentre - QPointF(0.9, 0.9));
    cap.setColorAt(0.0, QColor(0x6c, 0x6c, 0x6c));
    cap.setColorAt(1.0, QColor(0x2e, 0x2e, 0x2e));
    p.setBrush(cap);
    p.drawEllipse(capCentre, 2.9, 2.9);
}

// The clock of the status bar and its small copy in the dialogs: a beige disc
// filling the frame, a red ring inside it, one hand up and one down-right.
void DrawClock(QPainter& p, double side, double ringOuter, double ringWidth, double handWidth, double upLength,
               double diagonalLength)
{
    const QPointF c(side / 2, side / 2);
    p.setPen(Qt::NoPen);
    p.setBrush(kClockFace);
    p.drawEllipse(c, side / 2, side / 2);

    QPainterPath ring;
    ring.addEllipse(c, ringOuter, ringOuter);
    ring.addEllipse(c, ringOuter - ringWidth, ringOuter - ringWidth);
    p.fillPath(ring, kClockRing);

    p.setPen(QPen(kClockHand, handWidth, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, c + QPointF(0, -upLength));
    const double d = diagonalLength / std::numbers::sqrt2;
    p.drawLine(c, c + QPointF(d, d));
}

void DrawStatusClock(QPainter& p)
{
    DrawClock(p, 32, 11.0, 2.5, 2.0, 6.0, 5.5);
}

void DrawDialogClock(QPainter& p)
{
    DrawClock(p, 16, 6.0, 1.5, 1.5, 3.3, 2.8);
}

void DrawDigitOne(QPainter& p, double x, double y)
{
    p.fillRect(QRectF(x + 2, y, 1, 5), kBoardDigit);
    p.fillRect(QRectF(x + 1, y + 1, 1, 1), kBoardDigit);
    p.fillRect(QRectF(x + 1, y + 4, 3, 1), kBoardDigit);
}

void DrawDialogBoard(QPainter& p)
{
    p.fillRect(QRectF(0, 0, 16, 16), kBoardFrame);
    p.fillRect(QRectF(1, 1, 14, 14), Qt::white);
    DrawDigitOne(p, 2, 2);
    DrawDigitOne(p, 9, 2);
    DrawDigitOne(p, 2, 9);
    p.fillRect(QRectF(9, 9, 5, 5), kBoardCovered);
    p.setPen(Qt::NoPen);
    p.setBrush(kBoardMine);
    p.drawEllipse(QPointF(11.5, 11.5), 1.6, 1.6);
}

void DrawMail(QPainter& p)
{
    p.fillRect(QRectF(2, 4, 12, 8), Qt::white);
    QPen side(kMailRed, 1.0);
    side.setJoinStyle(Qt::MiterJoin);
    p.setPen(side);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(2.5, 4.5, 11, 7));
    QPainterPath flap;
    flap.moveTo(2.5, 4.5);
    flap.lineTo(8, 9.2);
    flap.lineTo(13.5, 4.5);
    p.strokePath(flap, QPen(kMailRed, 1.1, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
}

void DrawPage(QPainter& p)
{
    p.fillRect(QRectF(2, 2, 12, 12), kPageBlue);
    QPainterPath stem;
    stem.moveTo(11, 14);
    stem.lineTo(11, 7);
    stem.cubicTo(11, 5.2, 11.8, 4.5, 13.4, 4.5);
    p.strokePath(stem, QPen(Qt::white, 2.0, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.fillRect(QRectF(8, 7, 5.4, 1.6), Qt::white);
}

// The grey metal mine of the window and program icons. The small one keeps
// flat spikes, which read better at 16 px.
void DrawMetalMine(QPainter& p, double side, bool shadedSpikes)
{
    const double u = side / 32.0;
    const QPointF c(side / 2, side / 2);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 8; ++i) {
        const double degrees = 45.0 * i;
        const double reach = (i % 2 == 0 ? 15.6 : 14.4) * u;
        if (shadedSpikes)
            p.setBrush(SpikeShading(c, degrees, 11.5 * u, 2.2 * u, QColor(0xe8, 0xe8, 0xe8), QColor(0x9a, 0x9a, 0x9a),
                                    QColor(0x30, 0x30, 0x30)));
        else
            p.setBrush(QColor(0x3c, 0x3c, 0x3c));
        p.drawPolygon(Spike(c, degrees, 7.0 * u, 2.6 * u, reach, 0.9 * u));
    }

    QRadialGradient body(c, 10.4 * u, c - QPointF(3.8, 4.2) * u);
    body.setColorAt(0.0, QColor(0xff, 0xff, 0xff));
    body.setColorAt(0.3, QColor(0xcc, 0xcc, 0xcc));
    body.setColorAt(0.75, QColor(0x8a, 0x8a, 0x8a));
    body.setColorAt(1.0, QColor(0x56, 0x56, 0x56));
    p.setBrush(body);
    p.drawEllipse(c, 10.4 * u, 10.4 * u);

    const QPointF glint = c - QPointF(3.8, 4.2) * u;
    QRadialGradient shine(glint, 2.8 * u);
    shine.setColorAt(0.0, QColor(0xff, 0xff, 0xff));
    shine.setColorAt(0.45, QColor(0xff, 0xff, 0xff, 0xe0));
    shine.setColorAt(1.0, QColor(0xff, 0xff, 0xff, 0x00));
    p.setBrush(shine);
    p.drawEllipse(glint, 2.8 * u, 2.8 * u);
}

void DrawWindowIcon(QPainter& p)
{
    DrawMetalMine(p, 16, false);
}

void DrawProgramIcon(QPainter& p)
{
    DrawMetalMine(p, 32, true);
}

struct Entry {
    const char* name;
    int size;
    void (*draw)(QPainter&);
};

constexpr Entry kPictures[] = {
    {"cover", 32, DrawCover},
    {"cover_flag", 32, DrawCoverFlag},
    {"cover_question", 32, DrawCoverQuestion},
    {"square", 32, DrawSquare},
    {"mine", 32, DrawMine},
    {"square_red", 32, DrawSquareRed},
    {"clock", 32, DrawStatusClock},
    {"icon16", 16, DrawWindowIcon},
    {"icon32", 32, DrawProgramIcon},
    {"dialog_clock", 16, DrawDialogClock},
    {"dialog_board", 16, DrawDialogBoard},
    {"mail", 16, DrawMail},
    {"page", 16, DrawPage},
};

QImage Canvas(int pixels)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDotsPerMeterX(kDotsPerMeter);
    image.setDotsPerMeterY(kDotsPerMeter);
    return image;
}

QImage Draw(int pixels, double scale, void (*draw)(QPainter&))
{
    QImage image = Canvas(pixels);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    draw(p);
    p.end();
    return image;
}

} // namespace

const std::vector<PictureInfo>& GamePictures()
{
    static const std::vector<PictureInfo> list = [] {
        std::vector<PictureInfo> all;
        for (const Entry& e : kPictures)
            all.push_back({QString::fromLatin1(e.name), e.size});
        return all;
    }();
    return list;
}

QString FileName(const QString& name, int factor)
{
    return factor == 1 ? name + QStringLiteral(".png") : QStringLiteral("%1@%2x.png").arg(name).arg(factor);
}

QImage Render(const QString& name, int factor)
{
    if (factor < 1)
        return {};
    for (const Entry& e : kPictures) {
        if (name == QLatin1String(e.name))
            return ToOneBitAlpha(Draw(e.size * factor, factor, e.draw));
    }
    return {};
}

const std::vector<int>& IconSizes()
{
    static const std::vector<int> sizes{16, 22, 24, 32, 48, 64, 128, 256};
    return sizes;
}

QString IconPath(int size)
{
    return QStringLiteral("icons/hicolor/%1x%1/apps/trozanti.png").arg(size);
}

QImage RenderIcon(int size)
{
    if (size < 1)
        return {};
    const QImage image =
        size <= 16 ? Draw(size, size / 16.0, DrawWindowIcon) : Draw(size, size / 32.0, DrawProgramIcon);
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage ToOneBitAlpha(const QImage& image)
{
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb px = line[x];
            line[x] = qAlpha(px) >= 128 ? qRgba(qRed(px), qGreen(px), qBlue(px), 255) : 0;
        }
    }
    return out;
}

std::vector<OutputFile> RenderAll()
{
    std::vector<OutputFile> files;
    for (const PictureInfo& info : GamePictures()) {
        for (int factor : {1, 2})
            files.push_back({FileName(info.name, factor), Render(info.name, factor)});
    }
    for (int size : IconSizes())
        files.push_back({IconPath(size), RenderIcon(size)});
    return files;
}

bool WriteFiles(const std::vector<OutputFile>& files, const QString& dir, QString* error)
{
    const QDir root(dir);
    for (const OutputFile& file : files) {
        const QString path = root.filePath(file.path);
        const QString folder = QFileInfo(path).absolutePath();
        if (!QDir().mkpath(folder)) {
            if (error)
                *error = QStringLiteral("cannot create folder %1").arg(folder);
            return false;
        }
        if (!file.image.save(path, "PNG")) {
            if (error)
                *error = QStringLiteral("cannot write %1").arg(path);
            return false;
        }
    }
    return true;
}

} // namespace pictures
