/*
 * Edits one cheque or promissory note entry in a map shared with the page's opener. The
 * constructor builds the form, and edits go straight into that map, so leaving without confirming
 * does not take them back. A ciro choice passes through ciroSecildi and cekSenetTckDoldur, which
 * refill the identity number and redraw the due date and the ciro box. Confirming, by the button
 * or from a field, runs islemiTamamla, which checks the due date and then closes the page with the
 * map.
 */
#include "MusteriCekSenetPage.h"

#include "KavJson.h"
#include "KavTarih.h"
#include "KwAppBar.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwInputField.h"
#include "KwNavigator.h"
#include "KwSelectBox.h"
#include "KwTema.h"
#include "Ortak.h"
#include "Static.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr char16_t onayIkonu = 0xe5ca; // check
constexpr char16_t takvimIkonu = 0xe935; // calendar_today
constexpr qint64 gunMs = 24LL * 60 * 60 * 1000;

// A missing or null value becomes an empty text, so callers only have to test isEmpty().
QString metin(const QVariant &v)
{
    return v.isNull() || !v.isValid() ? QString() : v.toString();
}

// Qt formats down to milliseconds; the added zeros bring the fraction to six digits, as in
// 2024-03-05 00:00:00.000000.
QString standartTarih(const QDateTime &t)
{
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) + QStringLiteral("000");
}

// Takes the setting as a number or as text. A missing setting or a text that does not parse gives
// 0.
double ayarSayisi(const char *ad)
{
    const QVariant v = Static::ayarlarJsonSistem().value(QLatin1String(ad));
    return KavJson::sayiMi(v) ? v.toDouble() : v.toString().toDouble();
}

// Accepts a bool, a nonzero number or exactly the text "true"; a missing setting, and texts such
// as "True" or "1", count as off.
bool ayarAcik(const char *ad)
{
    const QVariant v = Static::ayarlarJsonSistem().value(QLatin1String(ad));
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (KavJson::sayiMi(v))
        return v.toDouble() != 0;
    return v.toString() == QLatin1String("true");
}
} // namespace

// A null map is replaced by a fresh one, so the rest of the page can use m_bilgi without checking
// it.
MusteriCekSenetPage::MusteriCekSenetPage(
    OrtakHarita cekSenetBilgi, QVariantMap cari, std::optional<QDateTime> islemTarihi, QWidget *parent)
    : QWidget(parent)
    , m_bilgi(cekSenetBilgi ? std::move(cekSenetBilgi) : std::make_shared<QVariantMap>())
    , m_cari(std::move(cari))
    , m_islemTarihi(std::move(islemTarihi))
    , m_vade(new QPushButton)
{
    setObjectName(QStringLiteral("musteriCekSenetPage"));
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);
    kolon->addWidget(new KwAppBar(this, Static::getLangData(QStringLiteral("cek_senet")), KwAppBar::Gorunum::Sade));

    auto *kaydirma = new QScrollArea;
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    auto *icerik = new QWidget;
    auto *form = new QVBoxLayout(icerik);
    form->setContentsMargins(12, 8, 12, 12);
    kaydirma->setWidget(icerik);
    kolon->addWidget(kaydirma, 1);

    m_vade->setObjectName(QStringLiteral("vadeTarihiButonu"));
    m_vade->setFlat(true);
    m_vade->setIcon(KwIkon::ikon(takvimIkonu, KwTema::renk(), 24));
    m_vade->setStyleSheet(QStringLiteral("text-align: left;"));
    connect(m_vade, &QPushButton::clicked, this, [this] { vadeSec(); });
    form->addWidget(m_vade);

    m_ciroYeri = new QVBoxLayout;
    form->addLayout(m_ciroYeri);

    // The first text of each row is at once the key in the map, the key in m_alanlar and the end
    // of the object name; the second is the label's language key and the number is the length
    // limit.
    const struct
    {
        const char *anahtar;
        const char *dil;
        int sinir;
    } alanlar[] = { { "tcKimlikVergiNo", "tck_vkn", KwInputField::sinirsiz }, { "seriNo", "seri_no", 30 },
        { "borclu", "borclu", 200 }, { "odemeYeri", "odeme_yeri", KwInputField::sinirsiz },
        { "cekBankaAdi", "banka_adi", 100 }, { "cekBankaSube", "banka_sube", 50 }, { "cekHesapNO", "hesap_no", 50 },
        { "cekIBAN", "iban", 51 }, { "muhabirSube", "muhabir_sube", 100 },
        { "kefil", "kefil", KwInputField::sinirsiz } };
    for (const auto &a : alanlar) {
        const QString anahtar = QLatin1String(a.anahtar);
        KwInputField::Ayarlar ay;
        ay.value = metin(m_bilgi->value(anahtar));
        ay.hintText = Static::getLangData(QLatin1String(a.dil));
        ay.maxLength = a.sinir;
        // The key is captured as a QString copy, because the callback outlives this loop.
        ay.onChange = [this, anahtar](const QString &t) { m_bilgi->insert(anahtar, t); };
        ay.onSubmit = [this](const QString &) { islemiTamamla(); };
        auto *w = new KwInputField(ay);
        w->setObjectName(QStringLiteral("alan_") + anahtar);
        m_alanlar.insert(anahtar, w);
        form->addWidget(w);
    }
    form->addStretch(1);

    auto *altSatir = new QHBoxLayout;
    altSatir->setContentsMargins(12, 6, 16, 16);
    altSatir->addStretch(1);
    auto *tamam = new QToolButton;
    tamam->setObjectName(QStringLiteral("tamamButonu"));
    tamam->setIcon(KwIkon::ikon(onayIkonu, Qt::white, 28));
    tamam->setIconSize(QSize(28, 28));
    tamam->setFixedSize(56, 56);
    tamam->setStyleSheet(
        QStringLiteral("QToolButton { background: %1; border-radius: 28px; }").arg(KwTema::css(KwTema::renk())));
    connect(tamam, &QToolButton::clicked, this, [this] { islemiTamamla(); });
    altSatir->addWidget(tamam);
    kolon->addLayout(altSatir);

    // Comes after the loop, since it looks up the identity number field that the loop creates.
    cekSenetTckDoldur();
}

// The due date in the map, or the current moment when it is missing, null or unreadable; in that
// case two calls can give different times.
QDateTime MusteriCekSenetPage::vade() const
{
    const QVariant v = m_bilgi->value(QStringLiteral("vadeTarihi"));
    if (v.isValid() && !v.isNull()) {
        if (const auto t = KavTarih::oku(v.toString()))
            return t->zaman;
    }
    return QDateTime::currentDateTime();
}

// With ciro 0 or absent, the number is the customer's TCKNO, or TAXNR when that is empty; with
// another ciro it is cleared. Either way it replaces what the map held.
void MusteriCekSenetPage::cekSenetTckDoldur()
{
    QString no;
    if (m_bilgi->value(QStringLiteral("ciro"), 0).toLongLong() == 0) {
        no = metin(m_cari.value(QStringLiteral("TCKNO")));
        if (no.isEmpty())
            no = metin(m_cari.value(QStringLiteral("TAXNR")));
    }
    m_bilgi->insert(QStringLiteral("tcKimlikVergiNo"), no);
    if (KwMetinAlani *a = alan(QStringLiteral("tcKimlikVergiNo")); a && a->metin() != no)
        a->setMetin(no);
    m_vade->setText(
        Ortak::formatDatetime(vade()) + QStringLiteral("\n") + Static::getLangData(QStringLiteral("vade_tarihi")));
    ciroKutusunuCiz();
}

void MusteriCekSenetPage::ciroKutusunuCiz()
{
    while (QLayoutItem *o = m_ciroYeri->takeAt(0)) {
        // The layout item does not own its widget, so both are deleted. The widget goes later
        // because this can run inside the old box's own selection callback.
        if (o->widget())
            o->widget()->deleteLater();
        delete o;
    }
    auto *kutu = new KwSelectBox(Static::getLangData(QStringLiteral("ciro")),
        Static::staticListe().value(QStringLiteral("CEK_SENET_CIRO_TURLERI")),
        m_bilgi->value(QStringLiteral("ciro"), 0), QStringLiteral("ID"), QStringLiteral("NAME"),
        [this](const QVariant &v) { ciroSecildi(v); });
    kutu->setObjectName(QStringLiteral("ciroKutusu"));
    m_ciroYeri->addWidget(kutu);
}

void MusteriCekSenetPage::ciroSecildi(const QVariant &deger)
{
    m_bilgi->insert(QStringLiteral("ciro"), deger.toLongLong());
    cekSenetTckDoldur();
}

// Stores the chosen day at midnight, then reads it back through vade() so the button shows what
// the map holds.
void MusteriCekSenetPage::vadeTarihiYaz(const QDate &tarih)
{
    m_bilgi->insert(QStringLiteral("vadeTarihi"), standartTarih(QDateTime(tarih, QTime(0, 0))));
    m_vade->setText(
        Ortak::formatDatetime(vade()) + QStringLiteral("\n") + Static::getLangData(QStringLiteral("vade_tarihi")));
}

QCoro::Task<void> MusteriCekSenetPage::vadeSec()
{
    // The page may be destroyed while the picker is open, so it is checked before use; without a
    // chosen date the old one stays.
    QPointer<MusteriCekSenetPage> ben(this);
    KwDialogs dialogs;
    const std::optional<QDate> secilen = co_await dialogs.dateTimePicker(this);
    if (ben && secilen)
        vadeTarihiYaz(*secilen);
}

QCoro::Task<void> MusteriCekSenetPage::islemiTamamla()
{
    QPointer<MusteriCekSenetPage> ben(this);
    KwDialogs dialogs;
    // Read once, so both checks below judge the same moment even when vade() falls back to the
    // current time.
    const QDateTime vadeTarihi = vade();
    // counted from the entry's own date, not from when the customer was created
    const QDateTime baz = m_islemTarihi && m_islemTarihi->isValid() ? *m_islemTarihi : QDateTime::currentDateTime();
    // A fractional tolerance is cut to whole days, 2.9 to 2.
    const QDateTime enGec = baz.addDays(qint64(ayarSayisi("CEK_SENET_TOLERANS_GUN_SAYISI")));
    // whole days: a part of a day beyond the limit still passes
    const qint64 fark = enGec.msecsTo(vadeTarihi) / gunMs;
    // With a tolerance of 30 and an entry of 1 January 10:00, the limit is 31 January 10:00.
    // Midnight on 1 February is 14 hours over, gives 0 and passes; midnight on 2 February is 38
    // hours over, gives 1 and is refused.
    if (ayarAcik("CEK_SENET_VADE_KONTROLU") && fark > 0) {
        co_await dialogs.showAlert(this, Static::getLangData(QStringLiteral("Uyarı")),
            Static::getLangData(QStringLiteral("Tolerans gün sayısı aşılmıştır. En geç vade tarihi %1 olmalıdır."))
                .arg(Ortak::formatDatetime(enGec)),
            false);
        co_return;
    }
    // Compares the day only. An entry without a readable due date also lands here, as vade() then
    // gives the current time.
    if (vadeTarihi.date() == QDate::currentDate()) {
        const bool devam = co_await dialogs.showAlert(this, Static::getLangData(QStringLiteral("Uyarı")),
            Static::getLangData(QStringLiteral("Vade tarihi bugünün tarihi ile aynı. Devam etmek istiyor musunuz?")),
            true);
        if (!ben || !devam)
            co_return;
    }
    if (ben)
        kwSayfaKapat(this, *m_bilgi);
}
