/*
 * Edits one dynamic page: its name, icon, design and authorised users. The state object holds the
 * record and the user list, and the page draws its form from them. Field edits go into the state,
 * and its degisti signal makes the page rebuild the whole form. An existing page is first read
 * from the service by its ID, and saving is refused until that has succeeded. Saving sends the
 * record and the users together and closes the screen on success.
 */
#include "DinamikSayfaEkleGuncellePage.h"

#include "KavDeger.h"
#include "KwAppBar.h"
#include "KwIkon.h"
#include "KwInputField.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwNavigator.h"
#include "SayfaKayitlari.h"
#include "YonetimKayitSonucu.h"
#include "YonetimYardim.h"
#include "KwKaydedilmemis.h"
#include "KwKaydetEylemi.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace YonetimYardim;

// A new page has nothing to read and counts as loaded at once. With an argument, the state starts
// from an empty record and stays unloaded until dinamikSayfaGetirByID succeeds.
DinamikSayfaEkleGuncellePageState::DinamikSayfaEkleGuncellePageState(std::optional<QVariantMap> sayfa, QObject *parent)
    : QObject(parent)
    , m_arguman(std::move(sayfa))
    , m_sayfa(yeniSayfa())
    , m_yuklendi(!m_arguman)
{
}

QVariantMap DinamikSayfaEkleGuncellePageState::yeniSayfa()
{
    // The ID -1 marks a record the service has not stored yet. PARENT_ID starts unset, which
    // otomatikTasarim reads as off.
    return { { L("ID"), -1 }, { L("PAGE_NAME"), QString() }, { L("ICON"), QString() }, { L("PARENT_ID"), QVariant() },
        { L("HTML_DESIGN"), QString() } };
}

QCoro::Task<bool> DinamikSayfaEkleGuncellePageState::dinamikSayfaGetirByID()
{
    if (!m_arguman)
        co_return false;
    // The state may be destroyed while the request is pending, so members are touched after the
    // await only if this pointer still holds.
    QPointer<DinamikSayfaEkleGuncellePageState> ben(this);
    const IslemSonucu cevap = co_await m_back.dinamikSayfaGetirByID(KavDeger::tamsayi(m_arguman->value(L("ID")), -1));
    if (!ben)
        co_return false;
    const std::optional<QVariantMap> sayfa = DinamikSayfaBack::sayfaKaydi(cevap);
    if (!sayfa)
        co_return false;
    m_sayfa = *sayfa;
    m_kullanicilar = DinamikSayfaBack::sayfaKullanicilari(cevap);
    // Set only after both the record and the users are in place, since it opens the way to saving
    // and lets ciz take its snapshot of the record.
    m_yuklendi = true;
    Q_EMIT degisti();
    co_return true;
}

void DinamikSayfaEkleGuncellePageState::yetkiliPersonelEkle(const QVariantMap &personel)
{
    const qint64 sayfaId = m_arguman ? KavDeger::tamsayi(m_arguman->value(L("ID")), -1) : -1;
    // The link gets its own ID of -1, while the person's ID goes into CLIENT_ID. It exists only in
    // memory until the page is saved; for a new page DYN_PAGE_ID is -1 too.
    m_kullanicilar << QVariantMap { { L("ID"), -1 }, { L("CLIENT_ID"), personel.value(L("ID")) },
        { L("CLIENT_NAME"), personel.value(L("CLIENT_NAME")) }, { L("DYN_PAGE_ID"), sayfaId } };
    Q_EMIT degisti();
}

QCoro::Task<void> DinamikSayfaEkleGuncellePageState::yetkiliPersonelSil(int sira)
{
    // A delete button keeps the index it was drawn with and the redraw is queued, so a click can
    // arrive after the list has become shorter.
    if (sira < 0 || sira >= m_kullanicilar.size())
        co_return;
    const qint64 id = KavDeger::tamsayi(m_kullanicilar.at(sira).value(L("ID")), -1);
    // A link with ID -1 was never stored, so it is just taken out of the list. One with ID 42 is
    // deleted on the service first, and then the page is read again.
    if (id <= 0) {
        m_kullanicilar.removeAt(sira);
        Q_EMIT degisti();
        co_return;
    }
    QPointer<DinamikSayfaEkleGuncellePageState> ben(this);
    co_await m_back.dinamikSayfaKullaniciSil(id);
    if (ben)
        co_await dinamikSayfaGetirByID();
}

QCoro::Task<bool> DinamikSayfaEkleGuncellePageState::dinamikSayfaEkleGuncelle()
{
    if (!m_yuklendi) {
        // nothing is sent for a page that could not be read
        KwDialogs::snackBar(Static::getLangData(L("uyari")),
            Static::getLangData(L("Kayıt okunamadı.")) + L("\n") + Static::getLangData(L("Hiçbir şey kaydedilmedi.")), 3000);
        co_return false;
    }
    const IslemSonucu cevap = co_await m_back.dinamikSayfaEkleGuncelle(m_sayfa, m_kullanicilar);
    // The result is true when the screen may close; kaydet of the page acts on it.
    co_return YonetimKayitSonucu::bildir(cevap, Static::getLangData(L("dinamik_sayf")));
}

bool DinamikSayfaEkleGuncellePageState::otomatikTasarim() const
{
    const QVariant v = m_sayfa.value(L("PARENT_ID"));
    // The sign of PARENT_ID carries the setting: -1 means automatic design, while 0, 1 or an empty
    // value means it is off.
    return !KavDeger::bos(v) && KavDeger::tamsayi(v, 0) < 0;
}

void DinamikSayfaEkleGuncellePageState::otomatikTasarimSec(bool acik)
{
    m_sayfa.insert(L("PARENT_ID"), acik ? -1 : 1);
    Q_EMIT degisti();
}

DinamikSayfaEkleGuncellePage::DinamikSayfaEkleGuncellePage(std::optional<QVariantMap> sayfa, QWidget *parent)
    : QWidget(parent)
    , m_durum(new DinamikSayfaEkleGuncellePageState(sayfa, this))
{
    setObjectName(L("dinamikSayfaEkleGuncellePage"));
    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    auto *bar = new KwAppBar(this, dil("dinamik_sayf"));
    QToolButton *kaydetDugmesi = bar->ikonAksiyonu(KwIkon::onay, L("kaydetButonu"));
    (new KwKaydetEylemi(this))->dugme(kaydetDugmesi, [this] { return kaydet(); });
    kok->addWidget(bar);
    auto *icerik = new QWidget;
    m_form = new QVBoxLayout(icerik);
    kok->addWidget(KwListeCercevesi::kaydirmali(icerik), 1);
    // The connection must stay queued: degisti is often emitted from a click or toggle of a widget
    // that ciz then clears away, and that widget's handler has to return first.
    connect(m_durum, &DinamikSayfaEkleGuncellePageState::degisti, this, &DinamikSayfaEkleGuncellePage::ciz,
        Qt::QueuedConnection);
    // Until the record has been read, m_okunan is empty and nothing counts as unsaved.
    kwKaydedilmemisSor(this, [this] { return m_okunan && !kwAyniDeger(m_durum->sayfa(), *m_okunan); });
    // For an existing page this first pass draws empty fields; the form is drawn again when the
    // record arrives.
    ciz();
    if (sayfa) {
        QPointer<DinamikSayfaEkleGuncellePageState> s(m_durum);
        QTimer::singleShot(0, this, [s] {
            if (s)
                s->dinamikSayfaGetirByID();
        });
    }
}

QCoro::Task<void> DinamikSayfaEkleGuncellePage::yetkiliPersonelEkle()
{
    QPointer<DinamikSayfaEkleGuncellePage> ben(this);
    const QVariantMap secim { { L("mod"), 1 } };
    const QVariant secilen = co_await SayfaKayitlari::modalAc(this, L("PersonellerPage"), secim);
    // Closing the picker without a choice yields no filled map, and the user list stays as it is.
    if (!ben || secilen.typeId() != QMetaType::QVariantMap || secilen.toMap().isEmpty())
        co_return;
    m_durum->yetkiliPersonelEkle(secilen.toMap());
}

QCoro::Task<void> DinamikSayfaEkleGuncellePage::kaydet()
{
    QPointer<DinamikSayfaEkleGuncellePage> ben(this);
    const bool kapat = co_await m_durum->dinamikSayfaEkleGuncelle();
    if (ben && kapat)
        kwSayfaKapat(ben);
}

void DinamikSayfaEkleGuncellePage::ciz()
{
    // The snapshot is taken once, on the first drawing after loading. Later redraws must not renew
    // it, or edits made before them would no longer count as changes.
    if (!m_okunan && m_durum->yuklendi())
        m_okunan = m_durum->sayfa();
    KwListeCercevesi::temizle(m_form);
    const QVariantMap &sayfa = m_durum->sayfa();
    QPointer<DinamikSayfaEkleGuncellePageState> s(m_durum);
    auto metinAlani = [this, s, &sayfa](const QString &etiket, const QString &anahtar, int enAz, int enCok) {
        KwInputField::Ayarlar a;
        a.value = metin(sayfa.value(anahtar));
        a.labeltext = etiket;
        a.minLines = enAz;
        a.maxLines = enCok;
        // This handler outlives ciz, so it captures the key by value and the state through a
        // QPointer; the reference to sayfa is used only while the form is being built.
        a.onChange = [s, anahtar](QString deger) {
            if (s)
                s->alanDegisti(anahtar, deger);
        };
        auto *alan = new KwInputField(a);
        alan->setObjectName(anahtar);
        m_form->addWidget(alan);
    };
    auto baslik = [this](const QString &glif, const QString &yazi) {
        auto *satir = new QWidget;
        satir->setAutoFillBackground(true);
        QPalette p = satir->palette();
        p.setColor(QPalette::Window, Static::renkGetir());
        satir->setPalette(p);
        auto *yatay = new QHBoxLayout(satir);
        auto *ikon = new QLabel;
        ikon->setObjectName(L("baslikIkonu"));
        ikon->setPixmap(KwIkon::pixmap(KwIkon::glifKodu(glif), Qt::white, 22));
        yatay->addWidget(ikon);
        auto *l = new QLabel(yazi);
        l->setStyleSheet(L("color: white;"));
        yatay->addWidget(l, 1);
        m_form->addWidget(satir);
        // The row's layout is returned so that a caller can append to it, as the users heading
        // does with its add button.
        return yatay;
    };

    metinAlani(dil("sayfa_adi"), L("PAGE_NAME"), 1, 1);
    metinAlani(dil("sayfa_simgesi"), L("ICON"), 1, 1);

    auto *anahtar = new QCheckBox(dil("Otomatik Tasarım"));
    anahtar->setObjectName(L("otomatikTasarim"));
    // The box is set before toggled is connected. The other way round, drawing a ticked box would
    // call otomatikTasarimSec, whose signal queues another redraw, and so on without end.
    anahtar->setChecked(m_durum->otomatikTasarim());
    connect(anahtar, &QCheckBox::toggled, this, [s](bool acik) {
        if (s)
            s->otomatikTasarimSec(acik);
    });
    m_form->addWidget(anahtar);
    auto *aciklama = new QLabel(dil("Tasarım yapmadan rapor kullanmak istiyorsanız tıklayın"));
    aciklama->setStyleSheet(L("color: grey;"));
    m_form->addWidget(aciklama);

    QHBoxLayout *kullaniciBasligi = baslik(L("security"), dil("yetkili_personeller"));
    QToolButton *ekle = KwListeCercevesi::ikonButonu(L("personelEkle"), KwIkon::glifKodu(L("add")), Qt::white);
    connect(ekle, &QToolButton::clicked, this, [this] { yetkiliPersonelEkle(); });
    kullaniciBasligi->addWidget(ekle);

    auto *kutu = new QWidget;
    auto *kullanicilar = new QVBoxLayout(kutu);
    for (int i = 0; i < m_durum->kullanicilar().size(); ++i) {
        const QVariantMap k = m_durum->kullanicilar().at(i);
        auto *yatay = new QHBoxLayout;
        auto *ad = KwListeParcalari::etiket(metin(k.value(L("CLIENT_NAME"))));
        ad->setObjectName(L("CLIENT_NAME"));
        // Plain text keeps a name containing markup characters from being rendered as rich text.
        ad->setTextFormat(Qt::PlainText);
        yatay->addWidget(ad, 1);
        // The index ties the button to its place in the user list; each change to the list redraws
        // the rows and numbers them afresh.
        QToolButton *sil = KwListeCercevesi::ikonButonu(
            L("kullaniciSil_") + QString::number(i), KwIkon::glifKodu(L("delete_sweep")), QColor(0xe5, 0x39, 0x35));
        connect(sil, &QToolButton::clicked, this, [s, i] {
            if (s)
                s->yetkiliPersonelSil(i);
        });
        yatay->addWidget(sil);
        kullanicilar->addLayout(yatay);
    }
    kullanicilar->addStretch(1);
    QScrollArea *kaydirma = KwListeCercevesi::kaydirmali(kutu);
    // The height is fixed so that a long user list scrolls inside its box and does not push the
    // design field down.
    kaydirma->setFixedHeight(100);
    m_form->addWidget(kaydirma);

    baslik(L("pages"), dil("sayfa_tasarimi"));
    metinAlani(dil("html_tasarim"), L("HTML_DESIGN"), 4, 12);
    m_form->addStretch(1);
}
