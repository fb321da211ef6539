#pragma once

#include "KavEnumlar.h"

#include <QColor>
#include <QDate>
#include <QIcon>
#include <QMargins>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QDialog;
class QWidget;
class KwDialogCevaplayici;
class KwDiyalog;

// The kit's dialog service. Every dialog opens without a nested event loop and its task
// completes when the dialog closes.
class KwDialogs
{
public:
    KwDialogs();
    KwDialogs(const KwDialogs &) = delete;
    KwDialogs &operator=(const KwDialogs &) = delete;

    // Progress of a full pull: maps with TAMAMLANDI, ADI and KOD, in display order.
    QVariantList ilerlemeListesi;
    // Runs an update and redraws the progress dialog shown last; empty before the first.
    std::function<void(const std::function<void()> &guncelleme)> ilerlemeYenile;

    // The fallback context: the root navigator's window, once there is one.
    static QWidget *dContext();
    static void setCevaplayici(KwDialogCevaplayici *cevaplayici);
    static KwDialogCevaplayici *cevaplayici();

    QCoro::Task<bool> showAlert(QWidget *context, QString title, QString message, bool confirm,
        QWidget *customDesing = nullptr, std::optional<QMargins> padding = std::nullopt);
    // A yes/no question before something is deleted or reset: Enter and Escape answer No.
    QCoro::Task<bool> silmeSor(QWidget *context, QString title, QString message);
    // A one-button alert with a single-line text field: the text in the field when it closed.
    QCoro::Task<QString> metinSor(QWidget *context, QString title, QString message, int maxLength = -1);
    // The same with a masked field, for passwords: the text is never shown.
    QCoro::Task<QString> sifreSor(QWidget *context, QString title, QString message);
    QCoro::Task<bool> showAlertW(QWidget *context, QWidget *header, QWidget *body);
    QCoro::Task<bool> islemdeHataOlustu();
    static QCoro::Task<void> islemBasarili();
    static QCoro::Task<void> snackBar(QString title, QString message, int durationMs, QColor color = QColor());

    // Returns at once; the overlay stays until this instance closes it.
    void showLoading(QWidget *context, QString content = {});
    // Closes the newest overlay this instance opened, and nothing else.
    void closeLoading(QWidget *context = nullptr);

    QCoro::Task<QVariant> showPageInModal(
        QWidget *context, QWidget *page, bool barierDismissible = true, bool big = false);
    using SheetIcerigi = std::function<QWidget *(const std::function<void()> &yenile)>;
    QCoro::Task<QVariant> showBottomModal(
        QWidget *context, SheetIcerigi content, QIcon leading = QIcon(), QString title = QStringLiteral("Filtre"));
    QCoro::Task<int> showRadioAlert(QWidget *context, QString title, QVariantList items, QVariant data = 0,
        QString field = QStringLiteral("NAME"), QString key = QStringLiteral("ID"));
    QCoro::Task<std::optional<QDate>> dateTimePicker(QWidget *context);
    // The date picker behind dateTimePicker and the date field.
    static QCoro::Task<std::optional<QDate>> tarihSec(
        QWidget *context, QDate baslangic, QDate ilk, QDate son, QString yardim, QLocale yerel = dilinYereli());
    // Month and day names of the chosen language: Turkish ones in Turkish, the language's own
    // in any other.
    static QLocale dilinYereli();

    QCoro::Task<void> showImageDetails(QWidget *context, QStringList names, QVariant sourceRef, int imageKind);
    QCoro::Task<void> showImageDetail(QWidget *context, QPixmap image);

    QCoro::Task<void> islemMenu(QString title, QWidget *detail, bool showInspect,
        std::function<void(enmIslemMenu)> onAction, bool duzenle = true);
    // The caller's action closes the menu through this when it needs to.
    void islemMenuKapat();

    QCoro::Task<void> showSifirlaModal(QWidget *context);
    // The pull that opened the progress dialog closes it through this.
    void sifirlaModalKapat();
    static QWidget *sifirlaElement(const QString &text, int done);
    void modulGuncelle(const QString &code);

    // A save path chosen by the user, empty when cancelled.
    static QCoro::Task<QString> kayitYoluSec(QWidget *context, QString baslik, QString filtre);
    // An existing file chosen by the user, empty when cancelled.
    static QCoro::Task<QString> dosyaSec(QWidget *context, QString baslik, QString filtre);

    // Sizes, as functions of the window size.
    static QRect modalSayfaAlani(QSize pencere, bool big);
    static int resimGenisligi(int pencereGenisligi);
    static int resimAraligi(int pencereGenisligi);
    static qint64 resimKaynakRef(const QVariant &sourceRef);

    // Builds the widget of one stored picture; the image repository installs the real one.
    using ResimGetirici = std::function<QWidget *(qint64 ref, int tur, const QString &ad, int genislik)>;
    static void setResimGetirici(ResimGetirici getirici);
    static const ResimGetirici &resimGetirici();

private:
    static QCoro::Task<bool> alertAc(QWidget *context, QString title, QString message, bool confirm,
        QWidget *customDesing, std::optional<QMargins> padding, bool hayirVarsayilan = false);
    static KwDiyalog *alertWYap(QWidget *context, QWidget *header, QWidget *body);
    static KwDiyalog *resimCercevesi(QWidget *context);

    QList<QPointer<QDialog>> m_yuklemeler;
    QPointer<QDialog> m_islemMenu;
    QPointer<QDialog> m_sifirla;
};
