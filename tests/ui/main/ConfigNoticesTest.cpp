// The one place that words what the settings store says: every problem and
// every outcome has its own line, with the path in it, and nothing left
// unfilled.
#include "ui/main/ConfigNotices.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <string>

namespace {

struct ReasonCase {
    IniProblemCode code;
    int error;
    const char* says;
};

const ReasonCase kReasons[] = {
    {IniProblemCode::ForeignLink, 0, "es un enlace simbólico de otro usuario"},
    {IniProblemCode::SeveralNames, 0, "tiene más de un nombre"},
    {IniProblemCode::OthersFolder, 0, "dentro de una carpeta de otro usuario"},
    {IniProblemCode::SharedFolder, 0, "otro usuario puede cambiar los nombres"},
    {IniProblemCode::CannotOpen, ENXIO, "no se puede abrir"},
    {IniProblemCode::CannotRead, EIO, "no se puede leer"},
    {IniProblemCode::NotRegularFile, 0, "no es un archivo normal"},
    {IniProblemCode::TooLarge, 0, "ocupa más de 4 MiB"},
    {IniProblemCode::WouldBeTooLarge, 0, "ocuparía más de 4 MiB"},
    {IniProblemCode::OthersFile, 0, "es de otro usuario"},
    {IniProblemCode::ReadOnly, 0, "es de solo lectura"},
    {IniProblemCode::Locked, 0, "sigue bloqueado por otro programa"},
    {IniProblemCode::ModesNotKept, 0, "no guarda permisos"},
};

struct KindCase {
    IniNotice::Kind kind;
    const char* says;
};

const KindCase kKinds[] = {
    {IniNotice::Kind::PlaysOnDefaults, "se juega con los valores iniciales y no se guardará nada"},
    {IniNotice::Kind::SavesDropped, "; no se guardará nada"},
    {IniNotice::Kind::SavedWithout, "se guarda sin los permisos del archivo anterior"},
    {IniNotice::Kind::UnsavedGivenUp, "no se guardaron los últimos cambios"},
};

TEST(ConfigNotices, EachProblemAndOutcomeIsOneLineNamingThePath)
{
    const std::string path = "/home/ana/.config/trozanti/Config.ini";
    std::set<std::string> lines;
    for (const ReasonCase& reason : kReasons) {
        for (const KindCase& kind : kKinds) {
            SCOPED_TRACE(reason.says);
            SCOPED_TRACE(kind.says);
            const std::string line =
                ConfigNoticeText({kind.kind, {reason.code, path, reason.error}}).toUtf8().toStdString();
            EXPECT_TRUE(line.starts_with("trozanti: ")) << line;
            EXPECT_NE(line.find(path), std::string::npos) << line;
            EXPECT_NE(line.find(reason.says), std::string::npos) << line;
            EXPECT_NE(line.find(kind.says), std::string::npos) << line;
            if (reason.error != 0) {
                EXPECT_NE(line.find(std::strerror(reason.error)), std::string::npos) << line;
            }
            EXPECT_EQ(line.find('%'), std::string::npos) << "an argument left unfilled: " << line;
            EXPECT_EQ(line.find('\n'), std::string::npos) << line;
            lines.insert(line);
        }
    }
    EXPECT_EQ(lines.size(), std::size(kReasons) * std::size(kKinds)) << "two notices read alike";
}

} // namespace
