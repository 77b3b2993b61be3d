#include "picgen/Pictures.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

const QString kAssets = QStringLiteral(TROZANTI_ASSETS_DIR);

struct Designed {
    const char* name;
    int size;
};

// What the game loads, at the size the layout is built around.
constexpr Designed kDesigned[] = {
    {"cover", 32},        {"cover_flag", 32}, {"cover_question", 32}, {"square", 32}, {"mine", 32},
    {"square_red", 32},   {"clock", 32},      {"icon16", 16},         {"icon32", 32}, {"dialog_clock", 16},
    {"dialog_board", 16}, {"mail", 16},       {"page", 16},
};

constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

QString DesignedFile(const char* name, int factor)
{
    const QString stem = QString::fromLatin1(name);
    return factor == 1 ? stem + QStringLiteral(".png") : stem + QStringLiteral("@2x.png");
}

QString HicolorFile(int size)
{
    return QStringLiteral("icons/hicolor/%1x%1/apps/trozanti.png").arg(size);
}

QImage LoadCommitted(const QString& relative)
{
    const QImage image(QDir(kAssets).filePath(relative));
    return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32);
}

std::string Hex(QRgb c)
{
    char text[16];
    std::snprintf(text, sizeof text, "#%08x", c);
    return text;
}

// Where two pictures first differ, or the empty text when they are the same.
std::string FirstDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return "sizes differ";
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col)
            if (x.pixel(col, row) != y.pixel(col, row))
                return "pixel (" + std::to_string(col) + "," + std::to_string(row) + ") is " + Hex(x.pixel(col, row)) +
                       " against " + Hex(y.pixel(col, row));
    return {};
}

bool Near(QRgb c, QRgb expected, int tolerance)
{
    return std::abs(qRed(c) - qRed(expected)) <= tolerance && std::abs(qGreen(c) - qGreen(expected)) <= tolerance &&
           std::abs(qBlue(c) - qBlue(expected)) <= tolerance;
}

bool Opaque(QRgb c)
{
    return qAlpha(c) == 255;
}
bool Clear(QRgb c)
{
    return qAlpha(c) == 0;
}
bool Greyish(QRgb c, int tolerance)
{
    return std::abs(qRed(c) - qGreen(c)) <= tolerance && std::abs(qGreen(c) - qBlue(c)) <= tolerance;
}
bool Bluish(QRgb c)
{
    return Opaque(c) && qBlue(c) > qRed(c) + 12 && qRed(c) < 0xb0;
}
bool Reddish(QRgb c)
{
    return Opaque(c) && qRed(c) > qGreen(c) + 0x40 && qRed(c) > qBlue(c) + 0x40;
}

// A picture read in its designed coordinates: (x, y) names the device pixel
// that covers that point, whatever the factor.
struct View {
    QImage image;
    int factor;

    QRgb At(double x, double y) const
    {
        return image.pixel(static_cast<int>(std::floor(x * factor)), static_cast<int>(std::floor(y * factor)));
    }
    // Every device pixel inside the designed rectangle [x0, x1) x [y0, y1).
    template <class Test> bool All(int x0, int y0, int x1, int y1, Test test) const
    {
        for (int y = y0 * factor; y < y1 * factor; ++y)
            for (int x = x0 * factor; x < x1 * factor; ++x)
                if (!test(image.pixel(x, y)))
                    return false;
        return true;
    }
    template <class Test> bool Any(int x0, int y0, int x1, int y1, Test test) const
    {
        return !All(x0, y0, x1, y1, [&](QRgb c) { return !test(c); });
    }
    // Device pixels outside the designed square [x0, x1)^2.
    template <class Test> bool AllOutside(int lo, int hi, Test test) const
    {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const bool inside = x >= lo * factor && x < hi * factor && y >= lo * factor && y < hi * factor;
                if (!inside && !test(image.pixel(x, y)))
                    return false;
            }
        return true;
    }
    // Bounding box, in device pixels, of the pixels passing the test, looking
    // only inside the designed rectangle when one is given.
    template <class Test> QRect Box(Test test, QRect designed = {}) const
    {
        const QRect area =
            designed.isNull() ? image.rect() : QRect(designed.topLeft() * factor, designed.size() * factor);
        QRect box;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (test(image.pixel(x, y)))
                    box |= QRect(x, y, 1, 1);
        return box;
    }
    // How many separate opaque stretches a circle around the centre crosses.
    int OpaqueRunsOnCircle(double centre, double radius) const
    {
        constexpr std::size_t kSteps = 720;
        std::vector<bool> on(kSteps);
        for (std::size_t i = 0; i < kSteps; ++i) {
            const double a = 2 * std::numbers::pi * static_cast<double>(i) / kSteps;
            on[i] = Opaque(At(centre + radius * std::cos(a), centre + radius * std::sin(a)));
        }
        int runs = 0;
        for (std::size_t i = 0; i < kSteps; ++i)
            if (on[i] && !on[(i + kSteps - 1) % kSteps])
                ++runs;
        return runs;
    }
};

View Committed(const char* name, int factor)
{
    return {LoadCommitted(DesignedFile(name, factor)), factor};
}

struct PictureCase {
    const char* name;
    int size;
    int factor;
};

std::vector<PictureCase> AllPictureCases()
{
    std::vector<PictureCase> cases;
    for (const Designed& d : kDesigned)
        for (int factor : {1, 2})
            cases.push_back({d.name, d.size, factor});
    return cases;
}

std::string CaseName(const testing::TestParamInfo<PictureCase>& info)
{
    return std::string(info.param.name) + "_" + std::to_string(info.param.factor) + "x";
}

class CommittedPicture : public testing::TestWithParam<PictureCase> {};

TEST_P(CommittedPicture, HasItsDesignedSizeTimesTheFactor)
{
    const PictureCase& c = GetParam();
    const QImage image = LoadCommitted(DesignedFile(c.name, c.factor));
    ASSERT_FALSE(image.isNull()) << "missing or unreadable: " << DesignedFile(c.name, c.factor).toStdString();
    EXPECT_EQ(image.width(), c.size * c.factor);
    EXPECT_EQ(image.height(), c.size * c.factor);
}

TEST_P(CommittedPicture, EveryPixelIsFullyOpaqueOrFullyClear)
{
    const PictureCase& c = GetParam();
    const QImage image = LoadCommitted(DesignedFile(c.name, c.factor));
    ASSERT_FALSE(image.isNull());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(image.pixel(x, y));
            ASSERT_TRUE(alpha == 0 || alpha == 255) << "alpha " << alpha << " at (" << x << "," << y << ")";
        }
}

TEST_P(CommittedPicture, MatchesWhatTheGeneratorDrawsNow)
{
    const PictureCase& c = GetParam();
    const QImage committed = LoadCommitted(DesignedFile(c.name, c.factor));
    ASSERT_FALSE(committed.isNull());
    const QImage fresh = pictures::Render(QString::fromLatin1(c.name), c.factor);
    ASSERT_FALSE(fresh.isNull()) << "the generator does not know " << c.name;
    EXPECT_EQ(FirstDifference(committed, fresh), "") << "stale picture: re-run the pictures target";
}

INSTANTIATE_TEST_SUITE_P(Assets, CommittedPicture, testing::ValuesIn(AllPictureCases()), CaseName);

class DoubleSize : public testing::TestWithParam<Designed> {};

TEST_P(DoubleSize, IsDrawnAfreshNotEnlarged)
{
    const char* name = GetParam().name;
    const QImage twice = LoadCommitted(DesignedFile(name, 2));
    const QImage once = LoadCommitted(DesignedFile(name, 1));
    ASSERT_FALSE(twice.isNull());
    ASSERT_FALSE(once.isNull());
    EXPECT_NE(FirstDifference(twice, once.scaled(twice.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)), "");
}

INSTANTIATE_TEST_SUITE_P(Assets, DoubleSize, testing::ValuesIn(kDesigned),
                         [](const testing::TestParamInfo<Designed>& p) { return std::string(p.param.name); });

class CommittedIcon : public testing::TestWithParam<int> {};

TEST_P(CommittedIcon, IsItsThemeSizeAndMatchesWhatTheGeneratorDrawsNow)
{
    const int size = GetParam();
    const QImage committed = LoadCommitted(HicolorFile(size));
    ASSERT_FALSE(committed.isNull()) << "missing: " << HicolorFile(size).toStdString();
    EXPECT_EQ(committed.size(), QSize(size, size));
    EXPECT_EQ(FirstDifference(committed, pictures::RenderIcon(size)), "");
}

TEST_P(CommittedIcon, IsARoundShapeWithClearCorners)
{
    const int size = GetParam();
    const QImage icon = LoadCommitted(HicolorFile(size));
    ASSERT_EQ(icon.size(), QSize(size, size));
    const int last = size - 1;
    for (QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
        EXPECT_TRUE(Clear(icon.pixel(corner))) << "corner " << corner.x() << "," << corner.y();
    EXPECT_TRUE(Opaque(icon.pixel(size / 2, size / 2)));
}

INSTANTIATE_TEST_SUITE_P(Hicolor, CommittedIcon, testing::ValuesIn(kIconSizes));

std::set<QString> ExpectedFiles()
{
    std::set<QString> files;
    for (const Designed& d : kDesigned)
        for (int factor : {1, 2})
            files.insert(DesignedFile(d.name, factor));
    for (int size : kIconSizes)
        files.insert(HicolorFile(size));
    return files;
}

TEST(Generator, WritesExactlyTheGamesFiles)
{
    std::set<QString> written;
    for (const pictures::OutputFile& file : pictures::RenderAll()) {
        EXPECT_TRUE(written.insert(file.path).second) << "written twice: " << file.path.toStdString();
        EXPECT_FALSE(file.image.isNull()) << file.path.toStdString();
    }
    EXPECT_EQ(written, ExpectedFiles());
}

TEST(Generator, AssetsHoldNoPictureItWouldNotDraw)
{
    const std::set<QString> expected = ExpectedFiles();
    const QDir root(kAssets);
    QDirIterator it(kAssets, {QStringLiteral("*.png")}, QDir::Files, QDirIterator::Subdirectories);
    int seen = 0;
    while (it.hasNext()) {
        const QString relative = root.relativeFilePath(it.next());
        ++seen;
        EXPECT_TRUE(expected.count(relative)) << "left over: " << relative.toStdString();
    }
    EXPECT_EQ(seen, static_cast<int>(expected.size()));
}

TEST(Generator, WrittenFilesReadBackAsDrawn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::vector<pictures::OutputFile> files = pictures::RenderAll();
    QString error;
    ASSERT_TRUE(pictures::WriteFiles(files, dir.path(), &error)) << error.toStdString();
    for (const pictures::OutputFile& file : files) {
        const QImage back(QDir(dir.path()).filePath(file.path));
        ASSERT_FALSE(back.isNull()) << file.path.toStdString();
        EXPECT_EQ(FirstDifference(back, file.image), "") << file.path.toStdString();
    }
}

TEST(Generator, ReportsAFolderItCannotCreate)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString blocker = QDir(dir.path()).filePath(QStringLiteral("plain-file"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QString error;
    EXPECT_FALSE(pictures::WriteFiles(pictures::RenderAll(), blocker, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(Generator, NamesFilesTheWayQtLooksForThem)
{
    struct Case {
        const char* name;
        int factor;
        const char* file;
    };
    const Case cases[] = {
        {"cover", 1, "cover.png"},
        {"cover", 2, "cover@2x.png"},
        {"dialog_board", 2, "dialog_board@2x.png"},
        {"mine", 3, "mine@3x.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pictures::FileName(QString::fromLatin1(c.name), c.factor), QString::fromLatin1(c.file));
    EXPECT_EQ(pictures::IconPath(48), QStringLiteral("icons/hicolor/48x48/apps/trozanti.png"));
}

TEST(Generator, DrawsNothingForAnUnknownNameOrFactor)
{
    EXPECT_TRUE(pictures::Render(QStringLiteral("nonesuch"), 1).isNull());
    EXPECT_TRUE(pictures::Render(QStringLiteral("cover"), 0).isNull());
    EXPECT_FALSE(pictures::Render(QStringLiteral("cover"), 3).isNull());
    EXPECT_EQ(pictures::Render(QStringLiteral("cover"), 3).size(), QSize(96, 96));
}

TEST(OneBitAlpha, SplitsAtHalfAndUnpremultiplies)
{
    struct Case {
        QRgb premultiplied;
        QRgb expected;
    };
    const Case cases[] = {
        {0x00000000, 0x00000000},                           // clear stays clear
        {0x7f3f3f3f, 0x00000000},                           // just under half: dropped, colour and all
        {0x80402000, 0xff804000},                           // half: kept, colour brought back to full strength
        {0xc0606060, 0xff808080}, {0xff123456, 0xff123456}, // opaque untouched
    };
    for (const Case& c : cases) {
        QImage in(1, 1, QImage::Format_ARGB32_Premultiplied);
        in.setPixel(0, 0, c.premultiplied);
        const QImage out = pictures::ToOneBitAlpha(in);
        ASSERT_EQ(out.format(), QImage::Format_ARGB32);
        const QRgb got = out.pixel(0, 0);
        EXPECT_EQ(qAlpha(got), qAlpha(c.expected)) << Hex(c.premultiplied);
        EXPECT_TRUE(Near(got, c.expected, 1)) << Hex(c.premultiplied) << " gave " << Hex(got);
    }
}

TEST(OneBitAlpha, TakesStraightAlphaToo)
{
    QImage in(2, 1, QImage::Format_ARGB32);
    in.setPixel(0, 0, 0x90336699);
    in.setPixel(1, 0, 0x70336699);
    const QImage out = pictures::ToOneBitAlpha(in);
    EXPECT_EQ(out.pixel(0, 0), 0xff336699u);
    EXPECT_EQ(out.pixel(1, 0), 0x00000000u);
}

// What a wrong drawing would break, checked on the committed files at both sizes.
class Layout : public testing::TestWithParam<int> {};

TEST_P(Layout, CoverIsARaisedTileInsideAClearRing)
{
    const View v = Committed("cover", GetParam());
    ASSERT_EQ(v.image.width(), 32 * v.factor);
    EXPECT_TRUE(v.AllOutside(1, 31, Clear));
    EXPECT_TRUE(v.All(1, 1, 31, 31, Opaque));

    EXPECT_EQ(v.At(16, 30), 0xff41413fu) << "bottom outline";
    const QRgb top = v.At(16, 1), left = v.At(1, 16), right = v.At(30, 16);
    EXPECT_TRUE(Greyish(top, 4) && qRed(top) > 0x60 && qRed(top) < 0xc0) << Hex(top);
    EXPECT_EQ(top, left);
    EXPECT_TRUE(Greyish(right, 4) && qRed(right) < qRed(top) && qRed(right) > 0x41) << Hex(right);

    for (double d : {2.0, 3.0}) {
        EXPECT_EQ(v.At(16, d), 0xffffffffu) << "top rim";
        EXPECT_EQ(v.At(d, 16), 0xffffffffu) << "left rim";
        const QRgb bottom = v.At(16, 31 - d), side = v.At(31 - d, 16);
        EXPECT_TRUE(Greyish(bottom, 6) && qRed(bottom) < 0xf0 && qRed(bottom) > 0xc0) << Hex(bottom);
        EXPECT_EQ(bottom, side);
    }
    EXPECT_EQ(v.At(4, 4), 0xff979797u);
    EXPECT_TRUE(v.All(4, 4, 28, 5, [](QRgb c) { return c == 0xff979797u; }));
    EXPECT_TRUE(v.All(4, 27, 28, 28, [](QRgb c) { return c == 0xff979797u; }));
    EXPECT_TRUE(v.All(4, 4, 5, 28, [](QRgb c) { return c == 0xff979797u; }));
    EXPECT_TRUE(v.All(27, 4, 28, 28, [](QRgb c) { return c == 0xff979797u; }));
}

TEST_P(Layout, CoverFaceIsTheUncoveredSquare)
{
    const View cover = Committed("cover", GetParam());
    const View square = Committed("square", GetParam());
    ASSERT_EQ(cover.image.size(), square.image.size());
    const int f = GetParam();
    EXPECT_EQ(FirstDifference(cover.image.copy(4 * f, 4 * f, 24 * f, 24 * f),
                              square.image.copy(4 * f, 4 * f, 24 * f, 24 * f)),
              "");
}

TEST_P(Layout, MarksLeaveTheTileOutsideTheFaceAlone)
{
    const int f = GetParam();
    const View cover = Committed("cover", f);
    for (const char* name : {"cover_flag", "cover_question"}) {
        const View marked = Committed(name, f);
        ASSERT_EQ(marked.image.size(), cover.image.size()) << name;
        bool sameOutside = true, sameFace = true;
        for (int y = 0; y < 32 * f; ++y)
            for (int x = 0; x < 32 * f; ++x) {
                const bool face = x >= 5 * f && x < 27 * f && y >= 5 * f && y < 27 * f;
                const bool same = marked.image.pixel(x, y) == cover.image.pixel(x, y);
                (face ? sameFace : sameOutside) &= same;
            }
        EXPECT_TRUE(sameOutside) << name;
        EXPECT_FALSE(sameFace) << name << " draws nothing on the face";
    }
}

struct FlatSquare {
    const char* name;
    QRgb border;
    QRgb bottom;
};

TEST_P(Layout, UncoveredSquaresAreFlatInsideAFourPixelMargin)
{
    const FlatSquare squares[] = {{"square", 0xff979797, 0xffacacac}, {"square_red", 0xffd59797, 0xffdeacac}};
    const int f = GetParam();
    for (const FlatSquare& s : squares) {
        const View v = Committed(s.name, f);
        ASSERT_EQ(v.image.width(), 32 * f) << s.name;
        EXPECT_TRUE(v.AllOutside(4, 28, Clear)) << s.name;
        EXPECT_TRUE(v.All(4, 4, 28, 28, Opaque)) << s.name;
        EXPECT_EQ(v.At(4, 4), s.border) << s.name;
        const auto isBorder = [&](QRgb c) { return c == s.border; };
        EXPECT_TRUE(v.All(4, 4, 28, 5, isBorder) && v.All(4, 27, 28, 28, isBorder) && v.All(4, 4, 5, 28, isBorder) &&
                    v.All(27, 4, 28, 28, isBorder))
            << s.name;

        EXPECT_TRUE(Near(v.image.pixel(16 * f, 5 * f), 0xffffffff, 3)) << s.name << " top of the face";
        EXPECT_TRUE(Near(v.image.pixel(16 * f, 27 * f - 1), s.bottom, 3)) << s.name << " bottom of the face";
        for (int y = 5 * f; y < 27 * f; ++y) {
            const QRgb row = v.image.pixel(5 * f, y);
            for (int x = 5 * f; x < 27 * f; ++x)
                ASSERT_EQ(v.image.pixel(x, y), row) << s.name << ": the face shades only from top to bottom";
            if (y > 5 * f) {
                ASSERT_LE(qGreen(row), qGreen(v.image.pixel(5 * f, y - 1))) << s.name << " darkens downwards";
            }
        }
    }
}

TEST_P(Layout, FlagIsARedPennantPointingLeftOnAPoleWithAFoot)
{
    const View v = Committed("cover_flag", GetParam());
    const int f = GetParam();
    ASSERT_EQ(v.image.width(), 32 * f);
    const auto red = [](QRgb c) { return c == 0xffc01111u; };
    const QRect pennant = v.Box(red);
    ASSERT_FALSE(pennant.isEmpty());
    auto redInColumn = [&](int x) {
        int n = 0;
        for (int y = 0; y < v.image.height(); ++y)
            n += red(v.image.pixel(x, y));
        return n;
    };
    EXPECT_LT(redInColumn(pennant.left()) * 3, redInColumn(pennant.right())) << "tapers to the left";
    EXPECT_GE(pennant.width(), 6 * f);

    const QRgb pole = v.image.pixel(pennant.right() + 1, pennant.bottom() + 3 * f);
    EXPECT_TRUE(Greyish(pole, 2) && qRed(pole) > 0x40 && qRed(pole) < 0xa0) << Hex(pole);

    const auto black = [](QRgb c) { return Opaque(c) && qRed(c) < 0x10 && qGreen(c) < 0x10 && qBlue(c) < 0x10; };
    const QRect foot = v.Box(black);
    ASSERT_FALSE(foot.isEmpty());
    EXPECT_GT(foot.top(), pennant.bottom());
    const int poleX = pennant.right() + 1;
    EXPECT_LT(foot.left(), poleX) << "the foot stands under the pole";
    EXPECT_GT(foot.right(), poleX);
    EXPECT_TRUE(QRect(5 * f, 5 * f, 22 * f, 22 * f).contains(foot | pennant));
}

TEST_P(Layout, QuestionMarkIsCentredAndAboutElevenByTwenty)
{
    const View v = Committed("cover_question", GetParam());
    const int f = GetParam();
    ASSERT_EQ(v.image.width(), 32 * f);
    const auto ink = [](QRgb c) { return Opaque(c) && Greyish(c, 4) && qRed(c) < 0x70; };
    const QRect mark = v.Box(ink, QRect(5, 5, 22, 22));
    ASSERT_FALSE(mark.isEmpty());
    EXPECT_GE(mark.width(), 10 * f);
    EXPECT_LE(mark.width(), 12 * f);
    EXPECT_GE(mark.height(), 19 * f);
    EXPECT_LE(mark.height(), 21 * f);
    // Centre of the box, doubled to stay in whole pixels.
    EXPECT_LE(std::abs(mark.left() + mark.right() + 1 - 32 * f), 2 * f);
    EXPECT_LE(std::abs(mark.top() + mark.bottom() + 1 - 32 * f), 2 * f);
    // The dot stands apart from the stem: some row between them has no mark.
    bool gap = false;
    for (int y = mark.bottom() - 5 * f; y > mark.top() + 10 * f && !gap; --y) {
        bool any = false;
        for (int x = mark.left(); x <= mark.right(); ++x)
            any |= ink(v.image.pixel(x, y));
        gap = !any;
    }
    EXPECT_TRUE(gap);
}

TEST_P(Layout, MineIsARedBallWithSpikesToTheEdgesAndACapBelowRight)
{
    const View v = Committed("mine", GetParam());
    const int f = GetParam();
    ASSERT_EQ(v.image.width(), 32 * f);
    for (QPointF corner : {QPointF(0.5, 0.5), QPointF(31.5, 0.5), QPointF(0.5, 31.5), QPointF(31.5, 31.5)})
        EXPECT_TRUE(Clear(v.At(corner.x(), corner.y())));
    EXPECT_TRUE(v.Any(0, 0, 32, 1, Opaque)) << "a spike reaches the top edge";
    EXPECT_TRUE(v.Any(0, 31, 32, 32, Opaque)) << "bottom edge";
    EXPECT_TRUE(v.Any(0, 0, 1, 32, Opaque)) << "left edge";
    EXPECT_TRUE(v.Any(31, 0, 32, 32, Opaque)) << "right edge";

    const int spikes = v.OpaqueRunsOnCircle(16, 13);
    EXPECT_GE(spikes, 7);
    EXPECT_LE(spikes, 8);

    const QRect ball = v.Box(Reddish);
    EXPECT_GE(ball.width(), 18 * f);
    EXPECT_LE(ball.width(), 22 * f);
    EXPECT_GE(ball.height(), 18 * f);
    EXPECT_LE(ball.height(), 22 * f);
    EXPECT_GT(qRed(v.At(13, 13)), qRed(v.At(22, 22))) << "lit from the upper left";

    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < 32 * f; ++y)
        for (int x = 0; x < 32 * f; ++x) {
            const double dx = (x + 0.5) / f - 16, dy = (y + 0.5) / f - 16;
            const QRgb c = v.image.pixel(x, y);
            if (dx * dx + dy * dy < 64 && Opaque(c) && Greyish(c, 12) && qRed(c) < 0x80) {
                sx += dx;
                sy += dy;
                ++n;
            }
        }
    ASSERT_GT(n, 4 * f * f) << "no dark grey cap on the ball";
    EXPECT_GT(sx / n, 1.0);
    EXPECT_GT(sy / n, 1.0);
    EXPECT_LT(sx / n, 5.0);
    EXPECT_LT(sy / n, 5.0);
}

struct ClockCase {
    const char* name;
    int side;
    double outsideRing; // x of points on the horizontal radius, left of centre
    double onRing;
    double insideRing;
};

TEST_P(Layout, ClocksAreBeigeDiscsWithARedRingAndHandsUpAndDownRight)
{
    const ClockCase clocks[] = {{"clock", 32, 4.5, 5.5, 9.5}, {"dialog_clock", 16, 1.5, 2.5, 4.5}};
    const int f = GetParam();
    for (const ClockCase& k : clocks) {
        const View v = Committed(k.name, f);
        ASSERT_EQ(v.image.width(), k.side * f) << k.name;
        const double c = k.side / 2.0, last = k.side - 0.5, y = c - 0.5;
        for (QPointF corner : {QPointF(0.5, 0.5), QPointF(last, 0.5), QPointF(0.5, last), QPointF(last, last)})
            EXPECT_TRUE(Clear(v.At(corner.x(), corner.y()))) << k.name;
        EXPECT_TRUE(Opaque(v.At(0.5, y)) && Near(v.At(0.5, y), 0xffe0e0d1, 2))
            << k.name << ": the disc fills the frame, its edge beige " << Hex(v.At(0.5, y));
        EXPECT_EQ(v.At(k.outsideRing, y), 0xffe0e0d1u) << k.name;
        EXPECT_TRUE(Near(v.At(k.onRing, y), 0xffc75c5c, 8)) << k.name << " " << Hex(v.At(k.onRing, y));
        EXPECT_EQ(v.At(k.insideRing, y), 0xffe0e0d1u) << k.name;

        // Hands only straight up and down-right, seen at eight points around the centre.
        const double r = k.side * 0.14;
        for (int i = 0; i < 8; ++i) {
            const double a = i * std::numbers::pi / 4; // 0 = right, turning clockwise on screen
            const bool hand = i == 6 || i == 1;
            EXPECT_EQ(Bluish(v.At(c + r * std::cos(a), c + r * std::sin(a))), hand)
                << k.name << " direction " << i * 45 << " degrees";
        }
        EXPECT_TRUE(v.Any(0, 0, k.side, k.side, [](QRgb p) { return Near(p, 0xff4f5d73, 4); })) << k.name;
    }
}

TEST_P(Layout, DialogBoardHoldsThreeOnesAndACoveredCellWithARedDot)
{
    const View v = Committed("dialog_board", GetParam());
    const int f = GetParam();
    ASSERT_EQ(v.image.width(), 16 * f);
    EXPECT_TRUE(v.All(0, 0, 16, 16, Opaque));
    const auto frame = [](QRgb c) { return Greyish(c, 0) && qRed(c) < 0xb0; };
    EXPECT_TRUE(v.All(0, 0, 16, 1, frame) && v.All(0, 15, 16, 16, frame) && v.All(0, 0, 1, 16, frame) &&
                v.All(15, 0, 16, 16, frame));
    EXPECT_EQ(v.At(1.5, 1.5), 0xffffffffu);
    EXPECT_EQ(v.At(8, 8), 0xffffffffu);

    const auto paleBlue = [](QRgb c) { return qBlue(c) > qRed(c) + 0x40 && qRed(c) >= 0x50; };
    EXPECT_TRUE(v.Any(1, 1, 8, 8, paleBlue)) << "top left";
    EXPECT_TRUE(v.Any(8, 1, 15, 8, paleBlue)) << "top right";
    EXPECT_TRUE(v.Any(1, 8, 8, 15, paleBlue)) << "bottom left";
    EXPECT_FALSE(v.Any(8, 8, 15, 15, paleBlue)) << "bottom right";
    EXPECT_TRUE(Reddish(v.At(11.5, 11.5)));
    const QRgb covered = v.At(9.5, 13.5);
    EXPECT_TRUE(Greyish(covered, 0) && qRed(covered) < 0xe0 && qRed(covered) > 0x80) << Hex(covered);
}

TEST_P(Layout, MailIsAWhiteEnvelopeWithRedSidesAndAVFlap)
{
    const View v = Committed("mail", GetParam());
    const int f = GetParam();
    ASSERT_EQ(v.image.width(), 16 * f);
    EXPECT_EQ(v.Box(Opaque), QRect(2 * f, 4 * f, 12 * f, 8 * f));
    EXPECT_TRUE(v.All(2, 4, 14, 12, Opaque));
    for (QPointF side : {QPointF(2.5, 8), QPointF(13.5, 8), QPointF(8, 4.5), QPointF(8, 11.5)})
        EXPECT_TRUE(Reddish(v.At(side.x(), side.y()))) << side.x() << "," << side.y();
    EXPECT_EQ(v.At(8, 6.5), 0xffffffffu) << "the flap dips in the middle";
    EXPECT_EQ(v.At(5, 10.5), 0xffffffffu);
    EXPECT_EQ(v.At(11, 10.5), 0xffffffffu);
    EXPECT_TRUE(v.Any(7, 8, 9, 10, Reddish)) << "tip of the V";
    EXPECT_TRUE(v.Any(4, 5, 5, 8, Reddish)) << "left arm";
    EXPECT_TRUE(v.Any(11, 5, 12, 8, Reddish)) << "right arm";
}

TEST_P(Layout, PageIsABlueSquareWithALowerCaseFAtItsRight)
{
    const View v = Committed("page", GetParam());
    const int f = GetParam();
    ASSERT_EQ(v.image.width(), 16 * f);
    EXPECT_EQ(v.Box(Opaque), QRect(2 * f, 2 * f, 12 * f, 12 * f));
    EXPECT_TRUE(v.All(2, 2, 14, 14, Opaque));
    for (QPointF corner : {QPointF(2.5, 2.5), QPointF(13.5, 2.5), QPointF(2.5, 13.5)})
        EXPECT_EQ(v.At(corner.x(), corner.y()), 0xff3b5999u);
    const auto white = [](QRgb c) { return qRed(c) > 0xe0 && qGreen(c) > 0xe0 && qBlue(c) > 0xe0; };
    const QRect letter = v.Box(white);
    ASSERT_FALSE(letter.isEmpty());
    EXPECT_GE(letter.left(), 8 * f) << "at the right";
    EXPECT_TRUE(white(v.At(11, 12))) << "stem";
    EXPECT_TRUE(white(v.At(8.5, 7.5))) << "crossbar";
    EXPECT_TRUE(white(v.At(12.6, 4.5))) << "hook to the right at the top";
    EXPECT_FALSE(white(v.At(9, 4.5))) << "no hook to the left";
    EXPECT_FALSE(white(v.At(9, 12))) << "no foot";
}

struct MetalMine {
    const char* name;
    int side;
};

TEST_P(Layout, IconsAreGreyMetalMinesWithSpikes)
{
    const MetalMine mines[] = {{"icon16", 16}, {"icon32", 32}};
    const int f = GetParam();
    for (const MetalMine& m : mines) {
        const View v = Committed(m.name, f);
        ASSERT_EQ(v.image.width(), m.side * f) << m.name;
        const double c = m.side / 2.0, last = m.side - 0.5;
        for (QPointF corner : {QPointF(0.5, 0.5), QPointF(last, 0.5), QPointF(0.5, last), QPointF(last, last),
                               QPointF(1.5, 1.5), QPointF(last - 1, last - 1)})
            EXPECT_TRUE(Clear(v.At(corner.x(), corner.y()))) << m.name;
        EXPECT_TRUE(Opaque(v.At(c, c))) << m.name;
        EXPECT_TRUE(v.All(0, 0, m.side, m.side, [](QRgb p) { return Clear(p) || Greyish(p, 6); })) << m.name;

        const int spikes = v.OpaqueRunsOnCircle(c, m.side * 0.4);
        EXPECT_GE(spikes, 7) << m.name;
        EXPECT_LE(spikes, 8) << m.name;

        QPoint brightest;
        int best = -1;
        for (int y = 0; y < v.image.height(); ++y)
            for (int x = 0; x < v.image.width(); ++x)
                if (Opaque(v.image.pixel(x, y)) && qGreen(v.image.pixel(x, y)) > best) {
                    best = qGreen(v.image.pixel(x, y));
                    brightest = QPoint(x, y);
                }
        EXPECT_LT(brightest.x(), c * f) << m.name << ": highlight at the upper left";
        EXPECT_LT(brightest.y(), c * f) << m.name;
        EXPECT_GE(best, 0xf0) << m.name;
    }
}

INSTANTIATE_TEST_SUITE_P(BothFactors, Layout, testing::Values(1, 2),
                         [](const testing::TestParamInfo<int>& p) { return std::to_string(p.param) + "x"; });

} // namespace
