/*
 * Edits the head data of one campaign card and sends it to the service. The state keeps the card
 * as a map that starts from the given card or from defaults; the page builds its fields from it,
 * and each field writes back under its own key. Picking a date or a customer emits degisti and
 * rebuilds the form, while number entry is stored without a redraw. Keys that have no field on the
 * form travel back unchanged with the rest of the map.
 */
#include "KampanyaEkleGuncellePage.h"

#include "KavDeger.h"
#include "KavTarih.h"
#include "KwAppBar.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwInputField.h"
#include "KwListeCercevesi.h"
#include "KwNavigator.h"
#include "KwSayiAlani.h"
#include "KwTiklanabilir.h"
#include "SayfaKayitlari.h"
#include "YonetimYardim.h"
#include "dinamik_sayfalar/YonetimKayitSonucu.h"
#include "KwKaydedilmemis.h"
#include "KwKaydetEylemi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace YonetimYardim;

// The time matters only for a new card; a given card keeps its own dates.
KampanyaEkleGuncellePageState::KampanyaEkleGuncellePageState(
    std::optional<QVariantMap> kart, const QDateTime &simdi, QObject *parent)
    : QObject(parent)
    , m_kart(kart ? *kart : yeniKart(simdi))
{
}

// The keys that a new card fills with "*" instead of leaving them empty.
const QStringList &KampanyaEkleGuncellePageState::yildizliAnahtarlar()
{
    static const QStringList l { L("CLIENTCODE"), L("CLSPECODE"), L("CLSPECODE2"), L("CLSPECODE3"), L("CLSPECODE4"),
        L("CLSPECODE5"), L("TRADINGGRP"), L("PAYPLANCODE"), L("PPGROUPCODE"), L("TOWNCODE"), L("DISTRICTCODE"),
        L("CITYCODE") };
    return l;
}

QVariantMap KampanyaEkleGuncellePageState::yeniKart(const QDateTime &simdi)
{
    // One text serves both dates, so a new card begins and ends at the same moment until the user
    // picks days.
    const QString zaman = KavTarih::servisMetni(simdi);
    QVariantMap k { { L("LOGICALREF"), -1 }, { L("CODE"), QString() }, { L("NAME"), QString() },
        { L("BEGDATE"), zaman }, { L("ENDDATE"), zaman }, { L("PRIORITY"), 0 }, { L("CLAPPLYCOUNT"), 0 },
        { L("ACTIVE"), 0 }, { L("CARDTYPE"), 2 }, { L("SPECODE"), QString() }, { L("CYPHCODE"), QString() },
        { L("PRIORITYGRP"), QString() }, { L("DONTFIXLINES"), 0 }, { L("COUNTRYCODE"), QString() } };
    for (const QString &a : yildizliAnahtarlar())
        k.insert(a, L("*"));
    // Adds VARIABLEDEFS1 to VARIABLEDEFS5 as empty texts.
    for (int i = 1; i <= 5; ++i)
        k.insert(L("VARIABLEDEFS") + QString::number(i), QString());
    return k;
}

// Emits nothing, because the number field that reports the value already shows it and a redraw
// would replace it during entry.
void KampanyaEkleGuncellePageState::sayiDegisti(const QString &anahtar, qint64 deger)
{
    m_kart.insert(anahtar, deger);
}

void KampanyaEkleGuncellePageState::tarihSecildi(const QString &anahtar, const QDate &gun)
{
    if (!gun.isValid())
        return;
    // Only the day is chosen, so the time is stored as 00:00 whatever it was before.
    m_kart.insert(anahtar, KavTarih::servisMetni(QDateTime(gun, QTime(0, 0))));
    Q_EMIT degisti();
}

void KampanyaEkleGuncellePageState::cariSecildi(const QVariantMap &cari)
{
    // Only the code is taken from the customer. It replaces the "*" of a new card or whatever was
    // typed there.
    m_kart.insert(L("CLIENTCODE"), cari.value(L("CODE")));
    Q_EMIT degisti();
}

// Shows the day alone, for example 05.03.2024; a text that cannot be read as a date gives an empty
// label.
QString KampanyaEkleGuncellePageState::gunMetni(const QVariant &tarih)
{
    const std::optional<KavTarih> t = KavTarih::oku(metin(tarih));
    return t ? t->zaman.toString(L("dd.MM.yyyy")) : QString();
}

QCoro::Task<bool> KampanyaEkleGuncellePageState::kampanyaEkleGuncelle()
{
    const IslemSonucu cevap = co_await m_back.kampanyaEkleGuncelle(m_kart);
    co_return YonetimKayitSonucu::bildir(cevap, Static::getLangData(L("kampanyalar")));
}

KampanyaEkleGuncellePage::KampanyaEkleGuncellePage(std::optional<QVariantMap> kart, QWidget *parent)
    : QWidget(parent)
    , m_durum(new KampanyaEkleGuncellePageState(std::move(kart), QDateTime::currentDateTime(), this))
{
    setObjectName(L("kampanyaEkleGuncellePage"));
    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    auto *bar = new KwAppBar(this, dil("KampanyaListesiPage"));
    QToolButton *kaydetDugmesi = bar->ikonAksiyonu(KwIkon::onay, L("kaydetButonu"));
    (new KwKaydetEylemi(this))->dugme(kaydetDugmesi, [this] { return kaydet(); });
    kok->addWidget(bar);
    auto *icerik = new QWidget;
    m_form = new QVBoxLayout(icerik);
    kok->addWidget(KwListeCercevesi::kaydirmali(icerik), 1);
    // Queued, so the form is rebuilt only after the method that emitted the signal has returned.
    connect(
        m_durum, &KampanyaEkleGuncellePageState::degisti, this, &KampanyaEkleGuncellePage::ciz, Qt::QueuedConnection);
    // Compares with the copy taken at the first draw; going back to the old values by hand no
    // longer asks.
    kwKaydedilmemisSor(this, [this] { return m_okunan && !kwAyniDeger(m_durum->kart(), *m_okunan); });
    ciz();
}

// The answer counts only as a filled map; anything else, as after closing without a choice, leaves
// the card alone.
QCoro::Task<void> KampanyaEkleGuncellePage::cariSecModal()
{
    QPointer<KampanyaEkleGuncellePage> ben(this);
    const QVariantMap secim { { L("mod"), 1 } };
    const QVariant cari = co_await SayfaKayitlari::modalAc(this, L("MusteriListePage"), secim);
    if (!ben || cari.typeId() != QMetaType::QVariantMap || cari.toMap().isEmpty())
        co_return;
    m_durum->cariSecildi(cari.toMap());
}

// The key is taken by value because it is used after the wait, when the row that was clicked may
// have been rebuilt.
QCoro::Task<void> KampanyaEkleGuncellePage::tarihSec(QString anahtar)
{
    QPointer<KampanyaEkleGuncellePage> ben(this);
    KwDialogs d;
    const std::optional<QDate> gun = co_await d.dateTimePicker(this);
    if (ben && gun)
        m_durum->tarihSecildi(anahtar, *gun);
}

// A refused save keeps the editor open, so that nothing entered is lost.
QCoro::Task<void> KampanyaEkleGuncellePage::kaydet()
{
    QPointer<KampanyaEkleGuncellePage> ben(this);
    const bool kapat = co_await m_durum->kampanyaEkleGuncelle();
    if (ben && kapat)
        kwSayfaKapat(ben);
}

void KampanyaEkleGuncellePage::ciz()
{
    // Taken once, at the first draw. A later copy would hide the changes made until then from the
    // question on leaving.
    if (!m_okunan)
        m_okunan = m_durum->kart();
    KwListeCercevesi::temizle(m_form);
    QPointer<KampanyaEkleGuncellePage> ben(this);
    QPointer<KampanyaEkleGuncellePageState> s(m_durum);
    const QVariantMap &kart = m_durum->kart();
    // Builds one input row, as number or text field, with an optional button beside it. The lambda
    // itself is used only during this call, but the callbacks it sets run later and so copy the
    // key and a guarded state pointer.
    auto metinSatiri = [&](const QString &etiket, const QString &anahtar, bool sayi, QToolButton *dugme) {
        QWidget *alan = nullptr;
        if (sayi) {
            KwSayiAlani::Ayarlar a;
            a.etiket = etiket;
            a.deger = double(KavDeger::tamsayi(kart.value(anahtar)));
            a.tamSayi = true;
            // a priority may be below 0; a count of applications may not
            if (anahtar == QLatin1String("PRIORITY"))
                a.enAz = -a.enCok;
            // The field works with double while the card stores whole numbers, so the value is
            // converted both ways.
            a.degisti = [s, anahtar](double d) {
                if (s)
                    s->sayiDegisti(anahtar, qint64(d));
            };
            alan = new KwSayiAlani(a);
        } else {
            KwInputField::Ayarlar a;
            a.value = metin(kart.value(anahtar));
            a.labeltext = etiket;
            a.onChange = [s, anahtar](QString t) {
                if (s)
                    s->alanDegisti(anahtar, t);
            };
            alan = new KwInputField(a);
        }
        alan->setObjectName(anahtar);
        if (!dugme) {
            m_form->addWidget(alan);
            return;
        }
        auto *yatay = new QHBoxLayout;
        yatay->addWidget(alan, 1);
        yatay->addWidget(dugme);
        m_form->addLayout(yatay);
    };
    // Both date rows name their inner label "tarih"; the key on the surrounding row tells them
    // apart.
    auto tarihSatiri = [&](const QString &etiket, const QString &anahtar) {
        auto *satir = new KwTiklanabilir;
        satir->setObjectName(anahtar);
        auto *yatay = new QHBoxLayout(satir);
        auto *ikon = new QLabel;
        ikon->setPixmap(KwIkon::pixmap(KwIkon::takvim, Static::renkGetir(), 24));
        yatay->addWidget(ikon);
        auto *kolon = new QVBoxLayout;
        auto *gun = new QLabel(KampanyaEkleGuncellePageState::gunMetni(kart.value(anahtar)));
        gun->setObjectName(L("tarih"));
        kolon->addWidget(gun);
        kolon->addWidget(new QLabel(etiket));
        yatay->addLayout(kolon, 1);
        connect(satir, &KwTiklanabilir::tiklandi, this, [ben, anahtar] {
            if (ben)
                ben->tarihSec(anahtar);
        });
        m_form->addWidget(satir);
    };

    metinSatiri(dil("kodu"), L("CODE"), false, nullptr);
    metinSatiri(dil("kampanya_adi"), L("NAME"), false, nullptr);
    tarihSatiri(dil("baslangic_tarihi"), L("BEGDATE"));
    KwListeCercevesi::ayracEkle(m_form);
    tarihSatiri(dil("bitis_tarihi"), L("ENDDATE"));
    KwListeCercevesi::ayracEkle(m_form);
    QToolButton *cariDugmesi
        = KwListeCercevesi::ikonButonu(L("cariSec"), KwIkon::glifKodu(L("upload")), Static::renkGetir());
    // The chosen customer's code lands in the CLIENTCODE field next to this button, which can also
    // be typed into.
    connect(cariDugmesi, &QToolButton::clicked, this, [ben] {
        if (ben)
            ben->cariSecModal();
    });
    metinSatiri(dil("cari_kodu"), L("CLIENTCODE"), false, cariDugmesi);
    metinSatiri(dil("cari_ozel_kodu"), L("CLSPECODE"), false, nullptr);
    // The first special code has no digit in its key and stands alone above; this adds CLSPECODE2
    // to CLSPECODE5 with the digit in label and key.
    for (int i = 2; i <= 5; ++i)
        metinSatiri(
            dil("cari_ozel_kodu") + L(" ") + QString::number(i), L("CLSPECODE") + QString::number(i), false, nullptr);
    metinSatiri(dil("oncelik"), L("PRIORITY"), true, nullptr);
    metinSatiri(dil("uygulanma_sayisi"), L("CLAPPLYCOUNT"), true, nullptr);
    m_form->addStretch(1);
}
