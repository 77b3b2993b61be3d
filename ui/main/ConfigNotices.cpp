#include "ui/main/ConfigNotices.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <cstring>

namespace {

QString Tr(const char* pstrText)
{
    return QCoreApplication::translate("ConfigNotice", pstrText);
}

// Why, as a clause about the path.
QString Reason(const IniProblem& pProblem)
{
    const QString strPath = QFile::decodeName(QByteArray::fromStdString(pProblem.Path));
    const QString strError = QString::fromLocal8Bit(std::strerror(pProblem.Error));
    switch (pProblem.Code) {
    case IniProblemCode::ForeignLink:
        return Tr("%1 es un enlace simbólico de otro usuario").arg(strPath);
    case IniProblemCode::CannotOpen:
        return Tr("no se puede abrir %1: %2").arg(strPath, strError);
    case IniProblemCode::CannotRead:
        return Tr("no se puede leer %1: %2").arg(strPath, strError);
    case IniProblemCode::NotRegularFile:
        return Tr("%1 no es un archivo normal").arg(strPath);
    case IniProblemCode::TooLarge:
        return Tr("%1 ocupa más de 4 MiB").arg(strPath);
    case IniProblemCode::WouldBeTooLarge:
        return Tr("%1 ocuparía más de 4 MiB").arg(strPath);
    case IniProblemCode::OthersFile:
        return Tr("%1 es de otro usuario").arg(strPath);
    case IniProblemCode::ReadOnly:
        return Tr("%1 es de solo lectura").arg(strPath);
    case IniProblemCode::Locked:
        return Tr("%1 sigue bloqueado por otro programa").arg(strPath);
    case IniProblemCode::None:
        break;
    }
    return Tr("%1 no se puede usar").arg(strPath);
}

} // namespace

QString ConfigNoticeText(const IniNotice& pNotice)
{
    const QString strReason = Reason(pNotice.Problem);
    switch (pNotice.What) {
    case IniNotice::Kind::PlaysOnDefaults:
        return Tr("trozanti: %1; se juega con los valores iniciales y no se guardará nada").arg(strReason);
    case IniNotice::Kind::SavesDropped:
        return Tr("trozanti: %1; no se guardará nada").arg(strReason);
    case IniNotice::Kind::UnsavedGivenUp:
        return Tr("trozanti: %1; no se guardaron los últimos cambios").arg(strReason);
    }
    return Tr("trozanti: %1").arg(strReason);
}

void SayConfigNotice(const IniNotice& pNotice)
{
    std::fprintf(stderr, "%s\n", ConfigNoticeText(pNotice).toLocal8Bit().constData());
}
