#pragma once

#include <QImage>
#include <QString>

#include <vector>

// Draws every picture the game shows. The generator writes them into assets/;
// the tests draw them again and compare, so the committed files cannot go stale.
namespace pictures {

struct PictureInfo {
    QString name; // file stem, e.g. "cover"
    int size;     // designed width and height in pixels
};

// The game and dialog pictures, in a fixed order.
const std::vector<PictureInfo>& GamePictures();

// "cover.png" at factor 1, "cover@2x.png" at factor 2: the names Qt looks
// for on high-density screens.
QString FileName(const QString& name, int factor);

// The picture drawn at size * factor pixels, every alpha 0 or 255.
// A null image for a name that is not in GamePictures().
QImage Render(const QString& name, int factor);

// The hicolor theme sizes of the program icon.
const std::vector<int>& IconSizes();
// Relative to the output folder, e.g. "icons/hicolor/48x48/apps/trozanti.png".
QString IconPath(int size);
// The program icon at size x size pixels; desktop icons keep smooth edges.
QImage RenderIcon(int size);

// Alpha >= 128 becomes opaque with the un-premultiplied colour, the rest
// becomes fully transparent black. Returns Format_ARGB32.
QImage ToOneBitAlpha(const QImage& image);

struct OutputFile {
    QString path; // relative to the output folder
    QImage image;
};
// Every file the generator writes: both factors of each picture, then the icons.
std::vector<OutputFile> RenderAll();
// Writes the files below dir as PNG, creating folders as needed. On failure
// returns false and says why in *error when error is not null.
bool WriteFiles(const std::vector<OutputFile>& files, const QString& dir, QString* error);

} // namespace pictures
