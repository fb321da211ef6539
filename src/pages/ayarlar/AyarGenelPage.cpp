/*
 * Shows the general settings of the device and writes each change at once, with no save step.
 * Check boxes write straight into Static::ayarlarJson(), while the list size and the sync interval
 * go through AyarGenelPageState. yenidenCiz runs the other way and loads the controls through
 * cihazAyari, with their signals blocked so that loading never counts as a change by the user.
 */
#include "AyarGenelPage.h"

#include "AyarGenelPageState.h"
#include "CihazAyari.h"
#include "KwIkon.h"
#include "KwTema.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr char16_t senkronIkonu = 0xe627; // sync

QString dil(const QString &anahtar)
{
    return Static::getLangData(anahtar);
}

QPushButton *satirButonu(const QString &ad, const QString &metin)
{
    auto *b = new QPushButton(metin);
    b->setObjectName(ad);
    b->setFlat(true);
    b->setStyleSheet(QStringLiteral("text-align: left; padding: 8px;"));
    return b;
}

} // namespace

AyarGenelPage::AyarGenelPage(SenkronIslemi sistemAyarlariSync, QWidget *parent)
    : QWidget(parent)
    , m_sync(std::move(sistemAyarlariSync))
{
    setObjectName(QStringLiteral("ayarGenelPage"));
    auto *dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    auto *kaydirma = new QScrollArea;
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    auto *icerik = new QWidget;
    auto *kolon = new QVBoxLayout(icerik);
    kaydirma->setWidget(icerik);
    dis->addWidget(kaydirma);

    auto *baslik = new QLabel(dil(QStringLiteral("genel_ayarlar")));
    baslik->setProperty("kwRol", QStringLiteral("temaYariKalin"));
    kolon->addWidget(baslik);

    // Pairs of setting key and text key. The setting key also serves as the object name of the
    // check box.
    const QList<QPair<QString, QString>> anahtarlar {
        { QStringLiteral("ONLINE_STOK_ISLEM"), QStringLiteral("stoklari_online_getir") },
        { QStringLiteral("OTOMATIK_DETAY_SONRASI_FOCUS"), QStringLiteral("Detay Ekleme Sonrası Otomatik Focus") },
        { QStringLiteral("OKUTMA_MIKTARI_GOSTER"), QStringLiteral("Fiş işlemleri sayfasında okutma miktarını göster") },
        { QStringLiteral("OTO_SYNC"), QStringLiteral("oto_sync") },
        { QStringLiteral("KAMPANYA_OTO_KALDIR"), QStringLiteral("uyg_kampanyalari_oto_kaldir") },
        { QStringLiteral("SON_SATIS_FIYATI_GETIR"), QStringLiteral("Son Satış Fiyatını Uygula") },
        { QStringLiteral("SALE_MODAL"), QStringLiteral("satis_onay_penceresi") },
    };
    for (const auto &[ad, etiket] : anahtarlar) {
        // A named copy for the lambda below: capturing a structured binding directly is not
        // allowed before C++20.
        const QString anahtar = ad;
        auto *k = new QCheckBox(dil(etiket));
        k->setObjectName(anahtar);
        connect(k, &QCheckBox::toggled, this,
            [anahtar](bool acik) { Static::ayarlarJson().insert(anahtar, acik); });
        kolon->addWidget(k);
        m_anahtarlar.append({ anahtar, k });
    }

    kolon->addWidget(new QLabel(dil(QStringLiteral("listeleme_adedi"))));
    m_listeAdedi = new QLineEdit;
    m_listeAdedi->setObjectName(QStringLiteral("listelemeAdedi"));
    // The hint only picks the on-screen keyboard; the text is passed on as typed, at each change.
    m_listeAdedi->setInputMethodHints(Qt::ImhDigitsOnly);
    connect(m_listeAdedi, &QLineEdit::textChanged, this,
        [](const QString &metin) { AyarGenelPageState::listelemeAdediYaz(metin); });
    kolon->addWidget(m_listeAdedi);

    auto *senkronSatiri = new QHBoxLayout;
    senkronSatiri->addWidget(new QLabel(dil(QStringLiteral("senk_zaman_araligi"))), 1);
    m_senkronDegeri = new QLabel;
    m_senkronDegeri->setObjectName(QStringLiteral("senkronDegeri"));
    senkronSatiri->addWidget(m_senkronDegeri);
    kolon->addLayout(senkronSatiri);
    m_senkron = new QSlider(Qt::Horizontal);
    m_senkron->setObjectName(QStringLiteral("senkronAraligi"));
    // The slider counts steps, not interval values. Were the bounds 5 and 60 with a step of 5, it
    // would run from 0 to 11.
    m_senkron->setRange(0, (AyarGenelPageState::senkronEnCok - AyarGenelPageState::senkronEnAz)
            / AyarGenelPageState::senkronAdimi);
    // The default page step of 10 would skip over most positions at a click beside the handle.
    m_senkron->setPageStep(1);
    m_senkron->setTickPosition(QSlider::TicksBelow);
    connect(m_senkron, &QSlider::valueChanged, this, [this](int konum) {
        // Written first, because the redraw takes the text of the label from the stored setting.
        AyarGenelPageState::senkronYaz(konum);
        yenidenCiz();
    });
    kolon->addWidget(m_senkron);

    auto *sistemSatiri = new QHBoxLayout;
    auto *sync = new QToolButton;
    sync->setObjectName(QStringLiteral("sistemAyarlariSync"));
    sync->setIcon(KwIkon::ikon(senkronIkonu, KwTema::renk()));
    sync->setToolTip(dil(QStringLiteral("sistem_ayarlari")));
    connect(sync, &QToolButton::clicked, this, [this] {
        // The page can be built without a sync action; the button then does nothing.
        if (m_sync)
            m_sync();
    });
    sistemSatiri->addWidget(sync);
    sistemSatiri->addWidget(new QLabel(dil(QStringLiteral("sistem_ayarlari"))), 1);
    kolon->addLayout(sistemSatiri);

    auto *yedek = satirButonu(QStringLiteral("dbYedekle"), dil(QStringLiteral("db_yedekle")));
    connect(yedek, &QPushButton::clicked, this, [] { AyarGenelPageState::veritabaniYedekle(); });
    kolon->addWidget(yedek);

    auto *gunluk = satirButonu(QStringLiteral("hataGunlugu"), dil(QStringLiteral("hata_gunlugu")));
    connect(gunluk, &QPushButton::clicked, this,
        [this] { SayfaKayitlari::ac(this, QStringLiteral("ErrorLogScreen"), {}); });
    kolon->addWidget(gunluk);
    kolon->addStretch(1);

    yenidenCiz();
}

// Brings all controls in line with the stored settings; called once after building and again after
// each move of the slider.
void AyarGenelPage::yenidenCiz()
{
    for (const auto &[anahtar, kutu] : m_anahtarlar) {
        // Without the blocker setChecked would fire toggled and write the value back. A setting
        // that was never stored would then be saved as false merely by opening the page.
        const QSignalBlocker b(kutu);
        kutu->setChecked(cihazAyari(anahtar).toBool());
    }
    // A field being typed in is left alone, so a redraw cannot replace half-entered text or move
    // the cursor.
    if (!m_listeAdedi->hasFocus()) {
        const QSignalBlocker b(m_listeAdedi);
        m_listeAdedi->setText(cihazAyari(QStringLiteral("LIST_AMOUNT")).toString());
    }
    const QVariant senkron = cihazAyari(QStringLiteral("SYNC_TIMER"));
    {
        // An unblocked setValue would run the valueChanged handler, which writes the interval and
        // calls this method again.
        const QSignalBlocker b(m_senkron);
        m_senkron->setValue(AyarGenelPageState::senkronKonumu(senkron));
    }
    // Shows the stored interval itself, not the slider position derived from it.
    m_senkronDegeri->setText(senkron.toString());
}
