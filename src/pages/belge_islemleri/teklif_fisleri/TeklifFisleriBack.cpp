/*
 * Keeps the list of stages and carries out what a quotation's menu offers: changing its stage,
 * converting it or deleting it. Both menus are plain widgets shown inside an alert, and their
 * buttons close them through the window that holds the content. Conversions are handed to the
 * caller's function, while stage changes and deletions are posted to the service from here. The
 * quotation menu closes only after such a post has been answered, because the caller waits for
 * that closing before it reloads its lists. Handlers hold QPointers to this object and to the
 * menu, either of which may be gone when they run.
 */
#include "TeklifFisleriBack.h"

#include "KavJson.h"
#include "KwIkon.h"
#include "KwKaydedilmemis.h"
#include "Static.h"

#include <QDebug>
#include <QDialog>
#include <QFrame>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr char16_t bekliyorIkonu = 0xe924; // watch_later
constexpr char16_t cuzdanIkonu = 0xe850; // account_balance_wallet
constexpr char16_t duzenleIkonu = 0xe3c9; // edit
constexpr char16_t onayIkonu = 0xe982; // approval
constexpr char16_t ilgisizIkonu = 0xe033; // not_interested
constexpr char16_t degisimIkonu = 0xe2e7; // change_circle
constexpr char16_t taramaIkonu = 0xe5fa; // document_scanner
constexpr char16_t silIkonu = 0xe872; // delete

const QColor mavi(0x21, 0x96, 0xF3);
const QColor yesil(0x4C, 0xAF, 0x50);
const QColor turuncu(0xFF, 0x98, 0x00);
const QColor koyuTuruncu(0xFF, 0x57, 0x22);
const QColor kirmizi(0xF4, 0x43, 0x36);

// The glyph is stored as an int so that it fits a QVariant; the board casts it back to char16_t
// when it draws the column head.
QVariantMap asama(int id, int status, const char *ad, char16_t ikon, const QColor &renk)
{
    return { { QStringLiteral("id"), id }, { QStringLiteral("status"), status },
        { QStringLiteral("sayfaAdi"), QString::fromUtf8(ad) }, { QStringLiteral("icon"), int(ikon) },
        { QStringLiteral("renk"), renk } };
}

// A numeric reference is written without decimals, 123.0 as "123"; text is sent exactly as it
// came.
QString referansMetni(const QVariant &v)
{
    if (KavJson::sayiMi(v))
        return QString::number(qint64(v.toDouble()));
    return v.isNull() ? QString() : v.toString();
}

QFrame *ayrac()
{
    auto *f = new QFrame;
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

QPushButton *menuDugmesi(const QString &metin, char16_t ikon, const QColor &renk, const QString &ad)
{
    // stage and action names are language keys
    auto *b = new QPushButton(KwIkon::ikon(ikon, renk), Static::getLangData(metin));
    b->setObjectName(ad);
    b->setFlat(true);
    // Push buttons in a dialog are auto-default, so Enter could press one by accident, deletion
    // included. Switching that off leaves a deliberate click or key press on the button itself.
    b->setAutoDefault(false);
    b->setStyleSheet(QStringLiteral("text-align: left; padding: 6px; color: %1;").arg(renk.name()));
    return b;
}

// The alert that shows the content; null once it has gone.
QDialog *menuPenceresi(QWidget *icerik)
{
    // The content doesn't know its dialog, but window() climbs to the top-level widget; the cast
    // gives null if that is no dialog.
    return icerik ? qobject_cast<QDialog *>(icerik->window()) : nullptr;
}

// Does nothing once the menu has gone, so handlers can call it after a long wait without checking
// first.
void menuyuKapat(QWidget *icerik)
{
    if (QDialog *d = menuPenceresi(icerik))
        d->accept();
}

} // namespace

// The order here is the order of the columns. Each id doubles as the wfStatus and each status as
// the status sent to the service, so moving a quotation to "Onaylananlar" posts status 1 with
// wfStatus 2, and to "Reddedilenler" status 2 with wfStatus 3.
TeklifFisleriBack::TeklifFisleriBack(QObject *parent)
    : QObject(parent)
    , asamalar { asama(-2, 1, "Bekleyen fişler", bekliyorIkonu, mavi),
        asama(-1, 1, "Verilen teklifler", cuzdanIkonu, yesil), asama(1, 1, "Revize edilenler", duzenleIkonu, turuncu),
        asama(2, 1, "Onaylananlar", onayIkonu, koyuTuruncu), asama(3, 2, "Reddedilenler", ilgisizIkonu, kirmizi) }
{
}

// Failures are only logged here; the result goes back so that each caller can show its own alert.
QCoro::Task<IslemSonucu> TeklifFisleriBack::asamaGuncelle(int status, QVariantMap teklif, int wfStatus)
{
    const KavHttp::Form form {
        { QStringLiteral("teklifID"), referansMetni(teklif.value(QStringLiteral("LOGICALREF"))) },
        { QStringLiteral("status"), QString::number(status) }, { QStringLiteral("wfStatus"), QString::number(wfStatus) }
    };
    // the frame owns the client: the page may close while the call runs
    KavHttp http;
    const IslemSonucu s = co_await http.httpPost(QStringLiteral("/Belge/TeklifDurumGuncelle"), form);
    if (!s.basarili())
        qWarning() << "Teklif aşaması güncellenemedi:" << form << s.kod() << s.mesaj();
    co_return s;
}

// Unlike asamaGuncelle it reports a failure to the user itself, so callers need only the answer
// true or false.
QCoro::Task<bool> TeklifFisleriBack::teklifSil(qint64 teklifRef, bool revizyon)
{
    KavHttp http;
    const KavHttp::Form form { { QStringLiteral("teklifID"), QString::number(teklifRef) } };
    const IslemSonucu s = co_await http.httpPost(QStringLiteral("/Belge/TeklifSil"), form);
    if (s.basarili())
        co_return true;
    qWarning() << "Teklif silinemedi:" << teklifRef << s.kod() << s.mesaj();
    KwDialogs uyari;
    // After a revision the new version already exists and the old one remains beside it, so the
    // text asks the user to remove the old one by hand. A plain deletion shows the general error.
    if (revizyon)
        uyari.showAlert(nullptr, Static::getLangData(QStringLiteral("Uyarı")),
            kwIslemHatasi(Static::getLangData(QStringLiteral("Teklif düzenlendi. Fakat düzenlenen teklifi silerken bir "
                                                             "hata oluştu. Lütfen eski teklifi manuel olarak sistemden "
                                                             "kaldırınız.")),
                s),
            false);
    else
        uyari.showAlert(nullptr, Static::getLangData(QStringLiteral("uyari")),
            kwIslemHatasi(Static::getLangData(QStringLiteral("islem_hata")), s), false);
    co_return false;
}

// Runs until the menu has closed, whatever closed it. An empty donustur is allowed: the conversion
// buttons then just close the menu.
QCoro::Task<void> TeklifFisleriBack::teklifFisleriIslemlerModal(
    QVariantMap teklif, std::function<void(int belgeTuru)> donustur)
{
    QPointer<TeklifFisleriBack> ben(this);
    auto *icerik = new QWidget;
    icerik->setObjectName(QStringLiteral("teklifIslemleri"));
    auto *kolon = new QVBoxLayout(icerik);
    kolon->setContentsMargins(0, 0, 0, 0);
    QPointer<QWidget> menu(icerik);

    auto *asamaDugmesi = menuDugmesi(Static::getLangData(QStringLiteral("Aşama güncelle")), degisimIkonu, turuncu,
        QStringLiteral("asamaGuncelleButonu"));
    // With the content as the connection's context, the handler is disconnected when the menu is
    // destroyed.
    connect(asamaDugmesi, &QPushButton::clicked, icerik, [this, ben, teklif, menu] {
        if (!ben)
            return;
        const std::function<void(QVariantMap)> sec = [this, ben, teklif, menu](QVariantMap a) {
            if (ben)
                asamaSecildi(a, teklif, menu);
        };
        // Opens the stage menu on top and leaves this one open; asamaSecildi closes it once the
        // service has answered.
        teklifAsamaIslemleriModal(sec);
    });
    struct Donusum
    {
        const char *metin;
        QColor renk;
        int tur;
        const char *ad;
    };
    // the dispatch note stands above the invoice, but each hands its own kind
    const Donusum donusumler[] = { { "Siparişe dönüştür", Static::renkGetir(), 1, "siparisButonu" },
        { "İrsaliyeye dönüştür", yesil, 3, "irsaliyeButonu" }, { "Faturaya dönüştür", kirmizi, 2, "faturaButonu" } };
    QList<QPushButton *> dugmeler { asamaDugmesi };
    for (const Donusum &d : donusumler) {
        auto *b = menuDugmesi(QString::fromUtf8(d.metin), taramaIkonu, d.renk, QString::fromLatin1(d.ad));
        const int tur = d.tur;
        connect(b, &QPushButton::clicked, icerik, [donustur, tur, menu] {
            // The conversion is started before the menu closes, and it goes on by itself
            // afterwards.
            if (donustur)
                donustur(tur);
            menuyuKapat(menu);
        });
        dugmeler << b;
    }
    auto *sil = menuDugmesi(QStringLiteral("Sil"), silIkonu, kirmizi, QStringLiteral("silButonu"));
    connect(sil, &QPushButton::clicked, icerik, [this, ben, teklif, menu] {
        if (ben)
            silSor(teklif, menu);
    });
    dugmeler << sil;
    // A line above each button and one below the last: five buttons stand between six lines.
    for (QPushButton *b : std::as_const(dugmeler)) {
        kolon->addWidget(ayrac());
        kolon->addWidget(b);
    }
    kolon->addWidget(ayrac());
    co_await m_dialogs.showAlert(nullptr, Static::getLangData(QStringLiteral("İşlemler")), QString(), false, icerik);
}

QCoro::Task<void> TeklifFisleriBack::teklifAsamaIslemleriModal(std::function<void(QVariantMap asama)> sec)
{
    auto *icerik = new QWidget;
    icerik->setObjectName(QStringLiteral("asamaIslemleri"));
    auto *kolon = new QVBoxLayout(icerik);
    kolon->setContentsMargins(0, 0, 0, 0);
    QPointer<QWidget> menu(icerik);
    for (const QVariantMap &a : std::as_const(asamalar)) {
        // Only the positive ids 1, 2 and 3 can be chosen; the stages -2 and -1 are columns of the
        // board but no targets.
        if (a.value(QStringLiteral("id")).toInt() <= 0)
            continue;
        kolon->addWidget(ayrac());
        auto *b = menuDugmesi(a.value(QStringLiteral("sayfaAdi")).toString(), degisimIkonu, turuncu,
            QStringLiteral("asama_") + a.value(QStringLiteral("id")).toString());
        connect(b, &QPushButton::clicked, icerik, [sec, a, menu] {
            // Starts the update first and then closes just this stage menu, not the quotation menu
            // beneath it.
            if (sec)
                sec(a);
            menuyuKapat(menu);
        });
        kolon->addWidget(b);
    }
    // the stage menu has its own dialog service: it opens over the quotation menu
    KwDialogs dialogs;
    co_await dialogs.showAlert(nullptr, Static::getLangData(QStringLiteral("İşlemler")), QString(), false, icerik);
}

// After the wait only the result and the guarded menu pointer are used, no member, so no check of
// this object is needed.
QCoro::Task<void> TeklifFisleriBack::asamaSecildi(QVariantMap asama, QVariantMap teklif, QPointer<QWidget> menu)
{
    const IslemSonucu s = co_await asamaGuncelle(
        asama.value(QStringLiteral("status")).toInt(), teklif, asama.value(QStringLiteral("id")).toInt());
    // Closed on success and failure alike, and before the alert, so the reload waiting for it
    // doesn't depend on the user dismissing the message.
    menuyuKapat(menu);
    if (!s.basarili()) {
        KwDialogs uyari;
        co_await uyari.showAlert(nullptr, Static::getLangData(QStringLiteral("uyari")),
            kwIslemHatasi(Static::getLangData(QStringLiteral("islem_hata")), s), false);
    }
}

QCoro::Task<void> TeklifFisleriBack::silSor(QVariantMap teklif, QPointer<QWidget> menu)
{
    QPointer<TeklifFisleriBack> ben(this);
    KwDialogs soru;
    const bool evet = co_await soru.silmeSor(nullptr, Static::getLangData(QStringLiteral("Uyarı")),
        Static::getLangData(QStringLiteral("Kayıt silinecektir. Devam etmek istiyor musunuz?")));
    // A refusal leaves the quotation menu open for another choice.
    if (!ben || !evet)
        co_return;
    const QVariant ref = teklif.value(QStringLiteral("LOGICALREF"));
    // A reference that is no number is sent as -1. teklifSil shows its own alert on failure, so
    // its answer isn't needed and the menu closes either way.
    co_await teklifSil(KavJson::sayiMi(ref) ? qint64(ref.toDouble()) : -1, false);
    menuyuKapat(menu);
}
