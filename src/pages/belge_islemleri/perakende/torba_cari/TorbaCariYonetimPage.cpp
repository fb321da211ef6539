/*
 * Holds a buyer record and the form that edits it. The page builds its inputs from alanlar, writes
 * typed text straight into the state's torbaCari map, and refills the inputs from that map after
 * an earlier buyer is called back. Confirming runs boslukKontrol and, if nothing is missing,
 * closes the page with the map. Inputs and definitions are paired by index, so widgetList, getBody
 * and doldur all depend on the one order that alanlar gives.
 */
#include "TorbaCariYonetimPage.h"

#include "KavDeger.h"
#include "KavMetin.h"
#include "KwAppBar.h"
#include "KwButton.h"
#include "KwIkon.h"
#include "KwNavigator.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString d(const char *k)
{
    return Static::getLangData(QString::fromUtf8(k));
}

QString metin(const QVariant &v)
{
    return KavDeger::bos(v) ? QString() : v.toString();
}

} // namespace

TorbaCariYonetimPageState::TorbaCariYonetimPageState()
{
    // Gives each key an empty text, so a confirmed record has them all even if a field was never
    // touched.
    for (const char *k : { "NAME", "SURNAME", "TCKNO", "TAXNR", "ADDR1", "ADDR2", "CITY", "TOWN", "COUNTRY", "POSTCODE",
             "TELNRS1", "TAXOFFICE", "EMAILADDR" })
        torbaCari.insert(L(k), QString());
    // The form has no field for the country, so this value stays unless a called-back row replaces
    // the map.
    torbaCari.insert(L("COUNTRY"), L("TÜRKİYE"));
}

// The key is what the record stores and the label is what gets translated. A new entry here gains
// an input, a label and a grid place without other changes, but its key should also join the
// constructor's list.
QList<TorbaCariYonetimPageState::Alan> TorbaCariYonetimPageState::alanlar()
{
    return { { "NAME", "Ad", 0 }, { "SURNAME", "Soyad", 0 }, { "TCKNO", "TC", 11 }, { "TAXNR", "Vergi No", 10 },
        { "TAXOFFICE", "Vergi Dairesi", 0 }, { "ADDR1", "Adres 1", 0 }, { "ADDR2", "Adres 2", 0 }, { "CITY", "İl", 0 },
        { "TOWN", "İlçe", 0 }, { "POSTCODE", "Posta Kodu", 0 }, { "TELNRS1", "Telefon Numarası", 0 },
        { "EMAILADDR", "Mail Adresi", 0 } };
}

QString TorbaCariYonetimPageState::eksikler() const
{
    QString s;
    if (metin(torbaCari.value(L("NAME"))).isEmpty())
        s += d("-Lütfen isim giriniz") + L("\n\r");
    if (metin(torbaCari.value(L("SURNAME"))).isEmpty())
        s += d("-Lütfen soyisim giriniz") + L("\n\r");
    // Either identity number is enough; the message appears only when both are empty. Emptiness is
    // the sole test, not the number of digits.
    if (metin(torbaCari.value(L("TCKNO"))).isEmpty() && metin(torbaCari.value(L("TAXNR"))).isEmpty())
        s += d("-Lütfen VKN/TC giriniz") + L("\n\r");
    return s;
}

QCoro::Task<bool> TorbaCariYonetimPageState::boslukKontrol()
{
    const QString eksik = eksikler();
    if (eksik.isEmpty())
        co_return true;
    co_await m_dialogs.showAlert(baglam, d("Uyarı"), eksik, false);
    co_return false;
}

QCoro::Task<bool> TorbaCariYonetimPageState::torbaCariSec()
{
    const QVariant secilen = co_await SayfaKayitlari::modalAc(baglam, L("TorbaCariListesiPage"));
    // A list closed without a choice does not answer with a map, and the record is then left
    // untouched.
    if (secilen.typeId() != QMetaType::QVariantMap)
        co_return false;
    // The whole map is replaced: extra keys of the row are kept and handed back on confirming,
    // while typed values do not survive.
    torbaCari = secilen.toMap();
    co_return true;
}

TorbaCariYonetimPage::TorbaCariYonetimPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(L("torbaCariYonetimPage"));
    // The state shows its alert and opens the list over this widget, so it must be set before
    // either can be called.
    m_state.baglam = this;
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);
    auto *bar = new KwAppBar(this, d("torba_cari"));
    connect(bar->ikonAksiyonu(KwIkon::onay, L("onayButonu")), &QToolButton::clicked, this,
        [this] { onayla(); });
    kolon->addWidget(bar);
    KwButton::Ayarlar eski;
    eski.child = d("Eski Kayıtlardan Çağır");
    eski.onPressed = [this] { torbaCariSec(); };
    auto *eskiButonu = new KwButton(eski);
    eskiButonu->setObjectName(L("eskiKayitlarButonu"));
    eskiButonu->setFixedHeight(40);
    kolon->addWidget(eskiButonu);
    // The inputs must exist before getBody places them, and doldur needs m_alanlar filled to show
    // the starting record.
    m_alanlar = widgetList();
    getBody(m_alanlar);
    doldur();
}

QList<QLineEdit *> TorbaCariYonetimPage::widgetList()
{
    QList<QLineEdit *> l;
    for (const TorbaCariYonetimPageState::Alan &a : TorbaCariYonetimPageState::alanlar()) {
        auto *e = new QLineEdit;
        e->setObjectName(L("alan_") + L(a.anahtar));
        e->setPlaceholderText(d(a.etiket));
        if (a.enCok > 0)
            e->setMaxLength(a.enCok);
        const QString anahtar = L(a.anahtar);
        // textEdited fires for the user's typing but not for setText, so doldur does not write
        // back into the record it is reading.
        connect(e, &QLineEdit::textEdited, this, [this, anahtar](const QString &t) { m_state.torbaCari.insert(anahtar, t); });
        l << e;
    }
    return l;
}

void TorbaCariYonetimPage::getBody(const QList<QLineEdit *> &alanlar)
{
    auto *kaydirma = new QScrollArea;
    kaydirma->setWidgetResizable(true);
    auto *icerik = new QWidget;
    auto *izgara = new QGridLayout(icerik);
    const QList<TorbaCariYonetimPageState::Alan> tanimlar = TorbaCariYonetimPageState::alanlar();
    for (int i = 0; i < alanlar.size(); ++i) {
        auto *kutu = new QVBoxLayout;
        kutu->addWidget(new QLabel(d(tanimlar.at(i).etiket)));
        kutu->addWidget(alanlar.at(i));
        // Two fields to a row: index 5 goes to row 2, column 1.
        izgara->addLayout(kutu, i / 2, i % 2);
    }
    // Twelve fields fill rows 0 to 5; the empty row 7 takes the spare height and keeps the fields
    // at the top.
    izgara->setRowStretch(int(alanlar.size() / 2) + 1, 1);
    kaydirma->setWidget(icerik);
    // layout() is the column the constructor made, so this cannot run before that column exists.
    layout()->addWidget(kaydirma);
}

void TorbaCariYonetimPage::doldur()
{
    const QList<TorbaCariYonetimPageState::Alan> tanimlar = TorbaCariYonetimPageState::alanlar();
    for (int i = 0; i < m_alanlar.size(); ++i)
        m_alanlar.at(i)->setText(metin(m_state.torbaCari.value(L(tanimlar.at(i).anahtar))));
}

QCoro::Task<void> TorbaCariYonetimPage::onayla()
{
    // The flag stops a second confirmation while the alert of the first is still open.
    if (m_onaylaniyor)
        co_return;
    m_onaylaniyor = true;
    QPointer<TorbaCariYonetimPage> ben(this);
    const bool tamam = co_await m_state.boslukKontrol();
    // If the page went away during the wait, its members, the flag included, must not be touched.
    if (!ben)
        co_return;
    m_onaylaniyor = false;
    if (tamam)
        kwSayfaKapat(this, m_state.torbaCari);
}

QCoro::Task<void> TorbaCariYonetimPage::torbaCariSec()
{
    QPointer<TorbaCariYonetimPage> ben(this);
    const bool secildi = co_await m_state.torbaCariSec();
    // The inputs are refilled only if the page still exists and a row was chosen, so closing the
    // list keeps what was typed.
    if (ben && secildi)
        doldur();
}
