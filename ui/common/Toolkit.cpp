#include "ui/common/Toolkit.h"

#include "ui/common/ModalDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>
#include <QTranslator>
#include <QUrl>
#include <QUrlQuery>
#include <QWidget>

ToolkitSeams& Seams()
{
    static ToolkitSeams seams;
    return seams;
}

bool LoadQtTexts(QTranslator& pTranslator, Language pLanguage)
{
    // English is the source of Qt's texts, with nothing to load.
    return pLanguage == Language::Spanish &&
           pTranslator.load(QLocale(QLocale::Spanish), "qt", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

void InitCommonControls(Language pLanguage)
{
    // Qt already follows the desktop's style; what it needs is its own texts
    // (context menus of text boxes, standard buttons) in the game's language.
    QLocale::setDefault(pLanguage == Language::English ? QLocale(QLocale::English, QLocale::UnitedStates)
                                                       : QLocale(QLocale::Spanish, QLocale::Spain));
    auto* translator = new QTranslator(qApp);
    if (LoadQtTexts(*translator, pLanguage)) {
        QApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

int MsgBox(const QString& pstrText, int pintStyle, const QString& pstrTitle)
{
    if (Seams().MsgBox) {
        return Seams().MsgBox(pstrText, pintStyle, pstrTitle);
    }
    auto* box = new QMessageBox(QApplication::activeWindow());
    box->setWindowTitle(pstrTitle);
    box->setText(pstrText);
    // The button texts are set here rather than left to the translation, so
    // they read in Spanish even where Qt's translations are not installed.
    if (pintStyle == vbYesNoQuestion) {
        box->setIcon(QMessageBox::Question);
        QPushButton* yes = box->addButton(QCoreApplication::translate("MsgBox", "&Sí"), QMessageBox::YesRole);
        box->addButton(QCoreApplication::translate("MsgBox", "&No"), QMessageBox::NoRole);
        box->setDefaultButton(yes);
        // The box may outlast this call, hidden: the answer is taken only
        // while it runs.
        bool blnYes = false;
        const QObject answer;
        QObject::connect(box, &QMessageBox::buttonClicked, &answer,
                         [&blnYes, yes](QAbstractButton* pButton) { blnYes = pButton == yes; });
        ExecAndDispose(*box);
        return blnYes ? vbYes : vbNo;
    }
    box->setIcon(QMessageBox::Critical);
    QPushButton* ok = box->addButton(QCoreApplication::translate("MsgBox", "Aceptar"), QMessageBox::AcceptRole);
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
    ExecAndDispose(*box);
    return vbOK;
}

void Beep()
{
    if (Seams().Beep) {
        Seams().Beep();
        return;
    }
    QApplication::beep();
}

void SendTabKey()
{
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr) {
        target = QApplication::activeWindow();
    }
    if (target != nullptr) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    }
}

namespace {

// One address, and at most a subject and a body: a mail program also takes
// attachments, copies and headers from such a link.
bool IsPlainMailTarget(const QUrl& pUrl)
{
    static const QRegularExpression reAddress(QStringLiteral("^[^@\\s,;]+@[^@\\s,;]+$"));
    if (!reAddress.match(pUrl.path(QUrl::FullyDecoded)).hasMatch() || pUrl.hasFragment()) {
        return false;
    }
    QStringList keys;
    for (const auto& [strKey, strValue] : QUrlQuery(pUrl).queryItems(QUrl::FullyDecoded)) {
        const QString strName = strKey.toLower();
        if ((strName != QLatin1String("subject") && strName != QLatin1String("body")) || keys.contains(strName)) {
            return false;
        }
        keys.append(strName);
    }
    return true;
}

} // namespace

bool ShellExecute(const QString& pstrTarget)
{
    const QUrl url(pstrTarget, QUrl::StrictMode);
    const QString strScheme = url.scheme().toLower();
    // Only a mail address or a web page: a link must never start a program
    // or open a local file.
    const bool blnMail = strScheme == QLatin1String("mailto") && IsPlainMailTarget(url);
    const bool blnWeb =
        (strScheme == QLatin1String("http") || strScheme == QLatin1String("https")) && !url.host().isEmpty();
    if (!url.isValid() || (!blnMail && !blnWeb)) {
        return false;
    }
    if (Seams().OpenLink) {
        Seams().OpenLink(url.toString());
        return true;
    }
    QDesktopServices::openUrl(url);
    return true;
}
