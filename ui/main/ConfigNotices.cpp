#include "ui/main/ConfigNotices.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <cstring>

namespace {

// Why, as a clause about the path.
QString Reason(const IniProblem& pProblem)
{
    const QString strPath = QFile::decodeName(QByteArray::fromStdString(pProblem.Path));
    const QString strError = QString::fromLocal8Bit(std::strerror(pProblem.Error));
    switch (pProblem.Code) {
    case IniProblemCode::ForeignLink:
        return QCoreApplication::translate("ConfigNotice", "%1 es un enlace simbólico de otro usuario").arg(strPath);
    case IniProblemCode::SeveralNames:
        return QCoreApplication::translate("ConfigNotice", "%1 tiene más de un nombre (enlaces duros)").arg(strPath);
    case IniProblemCode::OthersFolder:
        return QCoreApplication::translate("ConfigNotice",
                                           "no se crea la carpeta %1 dentro de una carpeta de otro usuario")
            .arg(strPath);
    case IniProblemCode::SharedFolder:
        return QCoreApplication::translate("ConfigNotice",
                                           "%1 está en una carpeta donde otro usuario puede cambiar los nombres")
            .arg(strPath);
    case IniProblemCode::CannotOpen:
        return QCoreApplication::translate("ConfigNotice", "no se puede abrir %1: %2").arg(strPath, strError);
    case IniProblemCode::CannotRead:
        return QCoreApplication::translate("ConfigNotice", "no se puede leer %1: %2").arg(strPath, strError);
    case IniProblemCode::NotRegularFile:
        return QCoreApplication::translate("ConfigNotice", "%1 no es un archivo normal").arg(strPath);
    case IniProblemCode::TooLarge:
        return QCoreApplication::translate("ConfigNotice", "%1 ocupa más de 4 MiB").arg(strPath);
    case IniProblemCode::WouldBeTooLarge:
        return QCoreApplication::translate("ConfigNotice", "%1 ocuparía más de 4 MiB").arg(strPath);
    case IniProblemCode::OthersFile:
        return QCoreApplication::translate("ConfigNotice", "%1 es de otro usuario").arg(strPath);
    case IniProblemCode::ReadOnly:
        return QCoreApplication::translate("ConfigNotice", "%1 es de solo lectura").arg(strPath);
    case IniProblemCode::Locked:
        return QCoreApplication::translate("ConfigNotice", "%1 sigue bloqueado por otro programa").arg(strPath);
    case IniProblemCode::ModesNotKept:
        return QCoreApplication::translate("ConfigNotice", "el sistema de archivos de %1 no guarda permisos")
            .arg(strPath);
    case IniProblemCode::None:
        break;
    }
    return QCoreApplication::translate("ConfigNotice", "%1 no se puede usar").arg(strPath);
}

} // namespace

QString ConfigNoticeText(const IniNotice& pNotice)
{
    const QString strReason = Reason(pNotice.Problem);
    switch (pNotice.What) {
    case IniNotice::Kind::PlaysOnDefaults:
        return QCoreApplication::translate("ConfigNotice",
                                           "trozanti: %1; se juega con los valores iniciales y no se guardará nada")
            .arg(strReason);
    case IniNotice::Kind::SavesDropped:
        return QCoreApplication::translate("ConfigNotice", "trozanti: %1; no se guardará nada").arg(strReason);
    case IniNotice::Kind::SavedWithout:
        return QCoreApplication::translate("ConfigNotice",
                                           "trozanti: %1; se guarda sin los permisos del archivo anterior")
            .arg(strReason);
    case IniNotice::Kind::UnsavedGivenUp:
        return QCoreApplication::translate("ConfigNotice", "trozanti: %1; no se guardaron los últimos cambios")
            .arg(strReason);
    }
    return QCoreApplication::translate("ConfigNotice", "trozanti: %1").arg(strReason);
}

void SayConfigNotice(const IniNotice& pNotice)
{
    std::fprintf(stderr, "%s\n", ConfigNoticeText(pNotice).toLocal8Bit().constData());
}
