/*
 * Builds the printer tab as one scrolling column and rebuilds that column from the settings in
 * memory at every redraw. The controls keep no values of their own: a change goes straight into
 * Static::ayarlarJson(), and nothing is written to storage from here. The constructor loads the
 * stored designs before the first draw, because the design boxes copy their lists from the state
 * while they are built. The sync button downloads the designs through the state and then draws the
 * column again.
 */
#include "AyarYaziciPage.h"

#include "AyarYaziciPageState.h"
#include "CihazAyari.h"
#include "BllYazici.h"
#include "KavWebSocket.h"
#include "KwDropdownButtonFormField.h"
#include "KwIkon.h"
#include "KwLtBaslik.h"
#include "KwSelectBox.h"
#include "KwTema.h"
#include "Static.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr char16_t senkronIkonu = 0xe627; // sync
constexpr char16_t tasarimIkonu = 0xe3c9; // edit

QString dil(const QString &anahtar)
{
    return Static::getLangData(anahtar);
}

} // namespace

AyarYaziciPage::AyarYaziciPage(QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_shared<AyarYaziciPageState>())
{
    setObjectName(QStringLiteral("ayarYaziciPage"));
    auto *dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    auto *kaydirma = new QScrollArea;
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    auto *icerik = new QWidget;
    m_kolon = new QVBoxLayout(icerik);
    kaydirma->setWidget(icerik);
    dis->addWidget(kaydirma);

    m_state->yaziciTasarimlariGetir();
    // The printer link is process-wide and stays open after the page closes.
    KavWebSocket().wsConnectYazici();
    yenidenCiz();
}

AyarYaziciPage::~AyarYaziciPage() = default;

QCoro::Task<void> AyarYaziciPage::yaziciTasarimlariSync()
{
    // The local shared pointer keeps the state alive while the download runs, even if the tab is
    // destroyed meanwhile. The guarded pointer then tells whether there is still a widget to
    // redraw.
    std::shared_ptr<AyarYaziciPageState> state = m_state;
    QPointer<AyarYaziciPage> sayfa(this);
    co_await state->yaziciTasarimlariSync();
    if (sayfa)
        yenidenCiz();
}

void AyarYaziciPage::yenidenCiz()
{
    // takeAt only detaches the item from the layout; the widget would stay a child of the scrolled
    // content, so it has to be deleted as well. deleteLater puts that off until control is back in
    // the event loop.
    while (QLayoutItem *o = m_kolon->takeAt(0)) {
        if (o->widget())
            o->widget()->deleteLater();
        else if (o->layout())
            qDeleteAll(o->layout()->findChildren<QWidget *>());
        // The layout item is ours once taken. The stretch at the end of the column is neither
        // widget nor layout, so this delete is all it needs.
        delete o;
    }
    // A redraw from inside a control's own signal must wait until the signal returns.
    const auto sonra = [this] { QTimer::singleShot(0, this, [this] { yenidenCiz(); }); };

    auto *baslik = new QLabel(dil(QStringLiteral("yazici_ayarlari")));
    baslik->setProperty("kwRol", QStringLiteral("temaYariKalin"));
    m_kolon->addWidget(baslik);

    // Makes a dropdown over one of the lists in Static::staticListe(), showing NAME and choosing
    // by ID. The key serves three times: to read the current value, to store the new one and as
    // the object name.
    const auto secim = [&](const QString &etiket, const QString &anahtar, const QString &liste) -> QWidget * {
        QVariantList items = Static::staticListe().value(liste);
        KwDropdownButtonFormField::Ayarlar a;
        a.dataItemValue = QStringLiteral("ID");
        a.dataItemText = QStringLiteral("NAME");
        a.labelText = dil(etiket);
        auto *d = new KwDropdownButtonFormField(cihazAyari(anahtar), items,
            [anahtar, sonra](const QString &deger) {
                // The dropdown hands back text, but the setting is kept as a 64-bit integer: "2"
                // is stored as 2, and text that is not a number would be stored as 0.
                Static::ayarlarJson().insert(anahtar, qint64(deger.toLongLong()));
                sonra();
            },
            a);
        d->setObjectName(anahtar);
        return d;
    };
    m_kolon->addWidget(secim(QStringLiteral("yazici_tipi"), QStringLiteral("PRINTER_TYPE"), QStringLiteral("YAZICI_TURLERI")));
    m_kolon->addWidget(secim(QStringLiteral("bt_turu"), QStringLiteral("BLUETOOTH_TYPE"), QStringLiteral("BLUETOOTH_TURLERI")));

    // In each pair the first text is the settings key and the second the language key of its
    // label.
    const QList<QPair<QString, QString>> anahtarlar {
        { QStringLiteral("OTOMATIK_BT_YAZICI_SECIMI"), QStringLiteral("otomatik_bt_yazici_secimi") },
        { QStringLiteral("BELGE_ISLEM_SONRASI_YAZDIRMA_SOR"), QStringLiteral("belge_islemi_sonrasi_yazdirma_sor") },
        { QStringLiteral("BELGE_ISLEM_SONRASI_YAZDIRMA_TASARIM_SOR"), QStringLiteral("Belge İşlemi Sonrası Tasarım Sor") },
    };
    for (const auto &[ad, etiket] : anahtarlar) {
        // A named copy for the lambda below to capture, since C++17 does not let a lambda capture
        // a structured binding.
        const QString anahtar = ad;
        auto *k = new QCheckBox(dil(etiket));
        k->setObjectName(anahtar);
        // Set before the signal is connected, so that drawing the box does not write the value
        // back into the settings. A toggle needs no redraw, as the box already shows its new
        // state.
        k->setChecked(cihazAyari(anahtar).toBool());
        connect(k, &QCheckBox::toggled, this, [anahtar](bool acik) { Static::ayarlarJson().insert(anahtar, acik); });
        m_kolon->addWidget(k);
    }

    auto *tasarimci = new KwLtBaslik(dil(QStringLiteral("Tasarım yapmak için tıklayın")), nullptr, tasarimIkonu,
        [] { BllYazici::reportDesignerAc(); }, false);
    tasarimci->setObjectName(QStringLiteral("raporTasarimcisi"));
    m_kolon->addWidget(tasarimci);

    m_kolon->addWidget(new QLabel(dil(QStringLiteral("     # PDF Sayfa Yapısı Ayarları (Web | Masaüstü)"))));
    auto *pdf = new QWidget;
    auto *pdfSatir = new QHBoxLayout(pdf);
    pdfSatir->setContentsMargins(0, 0, 0, 0);
    pdfSatir->addWidget(secim(QStringLiteral("Sayfa Yön"), QStringLiteral("PDF_SAYFA_YONU"),
        QStringLiteral("YAZDIRMA_ORIENTATION_TURLERI")));
    pdfSatir->addWidget(
        secim(QStringLiteral("Sayfa Türü"), QStringLiteral("PDF_SAYFA_TIPI"), QStringLiteral("YAZDIRMA_SAYFA_TURLERI")));
    m_kolon->addWidget(pdf);

    // the caption stays when the field holds an address (the placeholder goes)
    auto *adresBasligi = new QLabel(dil(QStringLiteral("yazici_servis_adresi")));
    adresBasligi->setObjectName(QStringLiteral("yaziciServisAdresiBasligi"));
    m_kolon->addWidget(adresBasligi);
    auto *adres = new QLineEdit(cihazAyari(QStringLiteral("YAZICI_SERVIS_ADRESI")).toString());
    adres->setObjectName(QStringLiteral("yaziciServisAdresi"));
    adres->setPlaceholderText(dil(QStringLiteral("yazici_servis_adresi")));
    m_kolon->addWidget(adres);
    // The link sends the signed-in user's name and password to this address.
    auto *uyari = new QLabel;
    uyari->setObjectName(QStringLiteral("yaziciServisUyarisi"));
    uyari->setWordWrap(true);
    uyari->setStyleSheet(QStringLiteral("color:#C62828;"));
    m_kolon->addWidget(uyari);
    const auto uyariGoster = [uyari](const QString &m) {
        if (!AyarYaziciPageState::gecerliAdres(m))
            uyari->setText(m.isEmpty() ? QString() : dil(QStringLiteral("yazici_servis_adresi_gecersiz")));
        else if (!AyarYaziciPageState::buMakine(m))
            uyari->setText(dil(QStringLiteral("yazici_servis_adresi_uzak")));
        else
            uyari->clear();
        // Hidden when there is nothing to say, so that the empty label takes no room in the
        // column.
        uyari->setVisible(!uyari->text().isEmpty());
    };
    // The stored address is judged once here, because textEdited does not fire for text set by the
    // program.
    uyariGoster(adres->text());
    // Runs at every keystroke. A text that servisAdresiYaz refuses stays in the field with its
    // warning, while the setting keeps the last accepted one. No redraw follows, as that would
    // replace the field the user is typing in.
    connect(adres, &QLineEdit::textEdited, this, [uyariGoster](const QString &m) {
        AyarYaziciPageState::servisAdresiYaz(m);
        uyariGoster(m);
    });

    auto *tasarimSatiri = new QWidget;
    auto *ts = new QHBoxLayout(tasarimSatiri);
    ts->setContentsMargins(0, 0, 0, 0);
    ts->addWidget(new QLabel(dil(QStringLiteral("tasarimlar"))), 1);
    auto *sync = new QToolButton;
    sync->setObjectName(QStringLiteral("tasarimlarSync"));
    sync->setIcon(KwIkon::ikon(senkronIkonu, KwTema::renk()));
    connect(sync, &QToolButton::clicked, this, [this] { yaziciTasarimlariSync(); });
    ts->addWidget(sync);
    m_kolon->addWidget(tasarimSatiri);

    // Several boxes share one kind and so offer the same designs, but each stores its choice under
    // its own key.
    for (const AyarYaziciPageState::Kutu &k : AyarYaziciPageState::kutular()) {
        const QString anahtar = k.anahtar;
        auto *kutu = new KwSelectBox(dil(k.baslik), m_state->liste(k.tur), cihazAyari(anahtar), QStringLiteral("ID"),
            QStringLiteral("NAME"), [anahtar, sonra](const QVariant &v) {
                // Stored as the box delivers it, without the integer conversion the dropdowns
                // above make.
                Static::ayarlarJson().insert(anahtar, v);
                sonra();
            });
        kutu->setObjectName(anahtar);
        m_kolon->addWidget(kutu);
    }
    // Takes up the spare height, so the controls stay together at the top.
    m_kolon->addStretch(1);
}
