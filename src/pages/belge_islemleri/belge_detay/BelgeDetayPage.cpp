/*
 * Builds the page for one document around m_state, which holds the header, the lines and the
 * number, and which carries out the actions the buttons ask for. The constructor lays out the
 * fixed parts once, choosing them by mode, rights and settings. Afterwards each degisti signal
 * runs ciz, which refills the table, the totals and the footer from the state. Price visibility is
 * settled once in m_fiyatGor and governs both the price column and the totals block.
 */
#include "BelgeDetayPage.h"

#include "KavJson.h"
#include "KwAppBar.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwNavigator.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "Yetki.h"

#include <QApplication>
#include <QClipboard>
#include <QDoubleValidator>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr char16_t yaziciIkonu = 0xe8ad; // print
constexpr char16_t kopyaIkonu = 0xe14d; // content_copy
constexpr char16_t syncIkonu = 0xe627; // sync
constexpr char16_t listeIkonu = 0xe065; // checklist

// Walks down the nested permission maps. A missing level turns into an empty map, so the lookup
// ends at varsayilan; callers that pass 1 therefore treat an unrecorded right as granted.
QVariant belgeYetkisi(const char *ad, const QVariant &varsayilan)
{
    return Yetki()
        .kayitliBelge()
        .value(QStringLiteral("YETKI_ROOT"))
        .toMap()
        .value(QStringLiteral("BELGE_YETKI"))
        .toMap()
        .value(QLatin1String(ad), varsayilan);
}

// A value that sayiMi does not accept as a number counts as no right. The cast drops decimals, so
// 1.5 still passes as 1.
bool birMi(const QVariant &v)
{
    return KavJson::sayiMi(v) && qint64(v.toDouble()) == 1;
}

bool ayarAcik(const char *ad, bool varsayilan)
{
    const QVariant v = Static::ayarlarJsonSistem().value(QLatin1String(ad));
    if (!v.isValid() || v.isNull())
        return varsayilan;
    // Text needs its own test because QVariant::toBool takes nearly any non-empty string as true.
    // Here only the exact texts "true" and "1" switch a setting on, so "True" counts as off.
    if (v.typeId() == QMetaType::QString)
        return v.toString() == QLatin1String("true") || v.toString() == QLatin1String("1");
    return v.toBool();
}

QString metin(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// Values that are not numbers, null included, become 0, so an incomplete row still formats.
double sayi(const QVariant &v)
{
    return KavJson::sayiMi(v) ? v.toDouble() : 0.0;
}

QToolButton *buton(char16_t ikon, const QColor &renk, const QString &ad)
{
    auto *b = new QToolButton;
    b->setObjectName(ad);
    b->setAutoRaise(true);
    b->setIcon(KwIkon::ikon(ikon, renk));
    return b;
}

} // namespace

// The caller receives an item without an owner; the table takes it over in
// setHorizontalHeaderItem.
QTableWidgetItem *colonGetir(const QObject *, const QString &baslik)
{
    auto *i = new QTableWidgetItem(baslik);
    QFont f = i->font();
    f.setBold(true);
    f.setPointSize(12);
    i->setFont(f);
    i->setForeground(QColor(0x4A, 0x14, 0x8C));
    return i;
}

// Mode 0 gives the number row and the edit and delete buttons; any other mode gives the previous
// and next buttons instead. The price right is read here once, so a changed right shows only on a
// newly built page.
BelgeDetayPage::BelgeDetayPage(int mod, std::optional<QVariantMap> satir, QWidget *parent)
    : QWidget(parent)
    , m_state(new BelgeDetayPageState(mod, std::move(satir), this))
    , m_fiyatGor(birMi(belgeYetkisi("BELGE_FIYAT_GOR", 1)))
{
    setObjectName(QStringLiteral("belgeDetayPage"));
    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    auto *baslik = new KwAppBar(this, Static::getLangData(QStringLiteral("belge_detay")), KwAppBar::Gorunum::Sade);
    auto *yazdir = buton(yaziciIkonu, palette().color(QPalette::Highlight), QStringLiteral("yazdirButonu"));
    connect(yazdir, &QToolButton::clicked, this, [this] { m_state->belgeYazdir(); });
    baslik->aksiyonEkle(yazdir);
    kok->addWidget(baslik);
    m_cari = new QLabel;
    m_cari->setObjectName(QStringLiteral("cariAdi"));
    m_cari->setStyleSheet(QStringLiteral("color: gray;"));
    kok->addWidget(m_cari);

    // m_numara is created only in this branch and stays null otherwise, which is why ciz tests it
    // before use.
    if (mod == 0) {
        auto *satirN = new QHBoxLayout;
        satirN->addWidget(new QLabel(Static::getLangData(QStringLiteral("belge_numarasi"))));
        m_numara = new QLineEdit;
        m_numara->setObjectName(QStringLiteral("numaraAlani"));
        m_numara->setMaxLength(16);
        m_numara->setAlignment(Qt::AlignCenter);
        m_numara->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        // textEdited fires for typing but not for setText, so the refresh in ciz does not write
        // back into the state.
        connect(m_numara, &QLineEdit::textEdited, this, [this](const QString &t) { m_state->numara = t; });
        connect(m_numara, &QLineEdit::returnPressed, this, [this] { m_state->fisNumarasiDuzenle(this); });
        satirN->addWidget(m_numara, 1);
        auto *kopya = buton(kopyaIkonu, QColor(0x21, 0x96, 0xF3), QStringLiteral("kopyalaButonu"));
        connect(kopya, &QToolButton::clicked, this, [this] {
            // Copies the number held by the state, which follows each keystroke, so an edit not
            // yet saved is copied too.
            QApplication::clipboard()->setText(m_state->numara);
            KwDialogs::snackBar(Static::getLangData(QStringLiteral("Bilgi")),
                Static::getLangData(QStringLiteral("Panoya Kopyalandı")), 1000, QColor(0x4C, 0xAF, 0x50));
        });
        satirN->addWidget(kopya);
        // When gonderilmis() is true, the fetch and save buttons are left out and the field is
        // disabled below, which also rules out saving by the return key. Copying still works.
        if (!m_state->gonderilmis()) {
            auto *getir = buton(syncIkonu, QColor(0xFF, 0x98, 0x00), QStringLiteral("numaraGetirButonu"));
            connect(getir, &QToolButton::clicked, this, [this] { m_state->fisNumarasiGetir(); });
            satirN->addWidget(getir);
            auto *kaydet
                = buton(KwIkon::onay, palette().color(QPalette::Highlight), QStringLiteral("numaraKaydetButonu"));
            connect(kaydet, &QToolButton::clicked, this, [this] { m_state->fisNumarasiDuzenle(this); });
            satirN->addWidget(kaydet);
        }
        m_numara->setEnabled(!m_state->gonderilmis());
        kok->addLayout(satirN);
    } else {
        auto *satirB = new QHBoxLayout;
        auto *onceki
            = new QPushButton(KwIkon::ikon(KwIkon::geriOk, Qt::white), Static::getLangData(QStringLiteral("onceki")));
        onceki->setObjectName(QStringLiteral("oncekiButonu"));
        onceki->setStyleSheet(QStringLiteral("background: #FF9800; color: white;"));
        connect(onceki, &QPushButton::clicked, this, [this] { m_state->oncekiSonrakiBelge(QStringLiteral("<")); });
        auto *sonraki
            = new QPushButton(KwIkon::ikon(KwIkon::sagOk, Qt::white), Static::getLangData(QStringLiteral("sonraki")));
        sonraki->setObjectName(QStringLiteral("sonrakiButonu"));
        // Reversing the direction puts the arrow after the text, on the side it points to.
        sonraki->setLayoutDirection(Qt::RightToLeft);
        connect(sonraki, &QPushButton::clicked, this, [this] { m_state->oncekiSonrakiBelge(QStringLiteral(">")); });
        satirB->addWidget(onceki, 1);
        satirB->addWidget(sonraki, 1);
        kok->addLayout(satirB);
    }
    auto *ayrac = new QFrame;
    ayrac->setFrameShape(QFrame::HLine);
    kok->addWidget(ayrac);
    auto *detayBaslik = new QHBoxLayout;
    auto *ikon = new QLabel;
    ikon->setPixmap(KwIkon::pixmap(listeIkonu, QColor(0xE6, 0x4A, 0x19), 20));
    detayBaslik->addWidget(ikon);
    auto *detaylar = new QLabel(Static::getLangData(QStringLiteral("detaylar")));
    detaylar->setStyleSheet(QStringLiteral("font-weight: bold; color: #E64A19;"));
    detayBaslik->addWidget(detaylar, 1);
    kok->addLayout(detayBaslik);

    // Seven text columns and an eighth, index 7, for the stock button. The order of anahtarlar
    // must match that of hucreler in ciz, and the fixed indexes 1 (name) and 5 (price) depend on
    // it as well.
    m_tablo = new QTableWidget(0, 8);
    m_tablo->setObjectName(QStringLiteral("satirTablosu"));
    m_tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const QStringList anahtarlar { QStringLiteral("kodu"), QStringLiteral("malzeme_hizmet"), QStringLiteral("miktar"),
        QStringLiteral("birim"), QStringLiteral("barkod"), QStringLiteral("birim_fiyat"), QStringLiteral("kdv") };
    for (int i = 0; i < anahtarlar.size(); ++i)
        m_tablo->setHorizontalHeaderItem(i, colonGetir(m_state, Static::getLangData(anahtarlar.at(i))));
    m_tablo->setHorizontalHeaderItem(7, colonGetir(m_state, QString()));
    // Columns as wide as their texts; the name takes what the window has left.
    m_tablo->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // This has to follow the call above, which sets the mode of every column and would undo the
    // stretch.
    m_tablo->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // without the right to see prices no price shows anywhere on the page
    m_tablo->setColumnHidden(5, !m_fiyatGor);
    kok->addWidget(m_tablo, 1);
    auto *kalin = new QFrame;
    kalin->setFrameShape(QFrame::HLine);
    kalin->setLineWidth(2);
    kok->addWidget(kalin);

    if (mod == 0) {
        auto *eylemler = new QHBoxLayout;
        if (birMi(belgeYetkisi("LOCALDEKI_BELGEYI_DUZELTEBILSIN", 1))) {
            auto *duzenle = new QPushButton(
                KwIkon::ikon(KwIkon::duzenle, Qt::white), Static::getLangData(QStringLiteral("duzenle")));
            duzenle->setObjectName(QStringLiteral("duzenleButonu"));
            duzenle->setStyleSheet(QStringLiteral("background: #00E676;"));
            connect(duzenle, &QPushButton::clicked, this, [this] { m_state->fisKalemDuzenle(this); });
            eylemler->addWidget(duzenle, 1);
        }
        // The delete button appears when this setting is on, and also when it is absent, because
        // the default is true.
        if (ayarAcik("LOGO_GITMEYEN_BELGELERI_SILME", true)) {
            auto *sil
                = new QPushButton(KwIkon::ikon(KwIkon::sil, Qt::white), Static::getLangData(QStringLiteral("sil")));
            sil->setObjectName(QStringLiteral("silButonu"));
            sil->setStyleSheet(QStringLiteral("background: #E91E63;"));
            connect(sil, &QPushButton::clicked, this, [this] { m_state->belgeSil(this); });
            eylemler->addWidget(sil, 1);
        }
        kok->addLayout(eylemler);
    }
    m_toplamlar = new QVBoxLayout;
    kok->addLayout(m_toplamlar);
    auto *alt = new QHBoxLayout;
    m_tur = new QLabel;
    m_adet = new QLabel;
    m_adet->setObjectName(QStringLiteral("satirSayisi"));
    alt->addWidget(m_tur, 1);
    alt->addWidget(m_adet);
    kok->addLayout(alt);

    // The signals are connected before ac(), so a change or a close raised while opening reaches
    // the page. The ciz() in between draws what the state already holds.
    connect(m_state, &BelgeDetayPageState::degisti, this, &BelgeDetayPage::ciz);
    connect(m_state, &BelgeDetayPageState::kapat, this, [this] { kwSayfaKapat(this); });
    ciz();
    m_state->ac();
}

QList<QPair<QString, QString>> BelgeDetayPage::toplamSatirlari() const
{
    // Without the price right the list is empty, so the note rows and the customer order number go
    // along with the amounts.
    if (!m_fiyatGor)
        return {};
    // Amounts and M_TYPE come from baslik(), while the notes and the customer order number come
    // from kayitliBaslik().
    const QVariantMap &b = m_state->baslik();
    const QVariantMap &k = m_state->kayitliBaslik();
    const auto para = [](double v) { return Ortak::formatMoney(v); };
    const QString ayir = QStringLiteral(" : ");
    // The subtotal is the net total less the tax: NETTOTAL 120 and TOTALVAT 20 give 100. The five
    // amounts must stay ahead of the notes, because ciz draws its dividing line by position.
    QList<QPair<QString, QString>> l {
        { Static::getLangData(QStringLiteral("toplam")) + ayir, para(sayi(b.value(QStringLiteral("GROSSTOTAL")))) },
        { Static::getLangData(QStringLiteral("indirim_toplam")) + ayir,
            para(sayi(b.value(QStringLiteral("TOTALDISCOUNTS")))) },
        { Static::getLangData(QStringLiteral("ara_toplam")) + ayir,
            para(sayi(b.value(QStringLiteral("NETTOTAL"))) - sayi(b.value(QStringLiteral("TOTALVAT")))) },
        { Static::getLangData(QStringLiteral("kdv_toplam")) + ayir, para(sayi(b.value(QStringLiteral("TOTALVAT")))) },
        { Static::getLangData(QStringLiteral("genel_toplam")) + ayir, para(sayi(b.value(QStringLiteral("NETTOTAL")))) },
        { Static::getLangData(QStringLiteral("Açıklama 1 : ")), metin(k.value(QStringLiteral("GENEXP1"))) },
        { Static::getLangData(QStringLiteral("Açıklama 2 : ")), metin(k.value(QStringLiteral("GENEXP2"))) },
        { Static::getLangData(QStringLiteral("Açıklama 3 : ")), metin(k.value(QStringLiteral("GENEXP3"))) },
    };
    // Only documents with M_TYPE 1 get this ninth row; it goes last so that the positions before
    // it do not shift.
    if (b.value(QStringLiteral("M_TYPE")).toLongLong() == 1)
        l.append({ Static::getLangData(QStringLiteral("musteri_sip_no")) + QStringLiteral(": "),
            metin(k.value(QStringLiteral("CUSTORDNO"))) });
    return l;
}

// Runs for the first drawing and again on each change, so every part must replace what the
// previous run left behind.
void BelgeDetayPage::ciz()
{
    const QVariantMap &b = m_state->baslik();
    m_cari->setText(metin(b.value(QStringLiteral("CLCARD_DEFINITION"))));
    // Setting the same text again would move the cursor to the end while the user types in the
    // middle of the number, so the field is touched only when it differs from the state.
    if (m_numara && m_numara->text() != m_state->numara)
        m_numara->setText(m_state->numara);
    const QList<M_ORDER_LINE> &satirlar = m_state->detaylar().DETAYLAR;
    m_tablo->setRowCount(int(satirlar.size()));
    for (int r = 0; r < satirlar.size(); ++r) {
        const QVariantMap s = satirlar.at(r).toJson();
        const QStringList hucreler { metin(s.value(QStringLiteral("STOCK_CODE"))),
            metin(s.value(QStringLiteral("STOCK_NAME"))), Ortak::formatMiktar(sayi(s.value(QStringLiteral("AMOUNT")))),
            metin(s.value(QStringLiteral("UNITLINE_NAME"))), metin(s.value(QStringLiteral("UNIT_BARCODE"))),
            Ortak::formatMoney(sayi(s.value(QStringLiteral("PRICE")))),
            Ortak::formatMoney(sayi(s.value(QStringLiteral("VAT")))) };
        // setItem takes ownership of the new item and deletes the one that was in the cell.
        for (int c = 0; c < hucreler.size(); ++c)
            m_tablo->setItem(r, c, new QTableWidgetItem(hucreler.at(c)));
        auto *stok = new QPushButton(Static::getLangData(QStringLiteral("stok_depo_durum")));
        stok->setObjectName(QStringLiteral("stokDepoButonu"));
        const QVariant ref = s.value(QStringLiteral("STOCKREF"));
        // A line whose STOCKREF is not a number passes -1 as its product reference. The lambda
        // copies the value, so the button does not depend on s after the loop moves on.
        const qint64 urun = KavJson::sayiMi(ref) ? qint64(ref.toDouble()) : -1;
        connect(stok, &QPushButton::clicked, this, [this, urun] {
            SayfaKayitlari::modalAc(this, QStringLiteral("StokDepoDurumPage"),
                { { QStringLiteral("urun"), QVariantMap { { QStringLiteral("LOGICALREF"), urun } } } });
        });
        // The table owns the button, and a redraw replaces the one already set in this cell.
        m_tablo->setCellWidget(r, 7, stok);
    }
    // takeAt only detaches the layout item; its widget stays a child of the page. Both are
    // deleted, or the labels of the previous drawing would remain visible under the new ones.
    while (QLayoutItem *i = m_toplamlar->takeAt(0)) {
        if (i->layout()) {
            while (QLayoutItem *j = i->layout()->takeAt(0)) {
                delete j->widget();
                delete j;
            }
        }
        delete i->widget();
        delete i;
    }
    const auto toplamlar = toplamSatirlari();
    if (!toplamlar.isEmpty()) {
        auto *t = new QLabel(Static::getLangData(QStringLiteral("toplamlar")));
        t->setStyleSheet(QStringLiteral("font-weight: bold;"));
        m_toplamlar->addWidget(t, 0, Qt::AlignRight);
        for (int i = 0; i < toplamlar.size(); ++i) {
            // Indexes 0 to 4 are the amounts and 5 is the first note, so the line falls between
            // the two parts.
            if (i == 5) {
                auto *f = new QFrame;
                f->setFrameShape(QFrame::HLine);
                f->setLineWidth(2);
                m_toplamlar->addWidget(f);
            }
            // The label reads its text as HTML, so both parts are escaped; a note such as "a<b"
            // would otherwise be taken for markup. Passing both to one arg() call also keeps a
            // "%2" inside the label from being replaced.
            auto *l
                = new QLabel(QStringLiteral("<span style='color:gray'>%1</span>%2")
                                 .arg(toplamlar.at(i).first.toHtmlEscaped(), toplamlar.at(i).second.toHtmlEscaped()));
            l->setObjectName(QStringLiteral("toplamSatiri"));
            m_toplamlar->addWidget(l, 0, Qt::AlignRight);
        }
    }
    m_tur->setText(Static::getLangData(metin(b.value(QStringLiteral("ISLEM_TUR_ADI")))));
    // This is the number of lines, not the sum of their quantities.
    m_adet->setText(QString::number(satirlar.size()));
}
