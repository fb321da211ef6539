/*
 * Draws the warehouse transfer screen and passes the user's actions to DepoTransferiPageState,
 * which holds the data and does the work. The constructor builds the frame, the search bar, two
 * tabs and the side panel once. After that the state signals degisti, and yenile() clears and
 * redraws the customer, the warehouse boxes, the lines and the history from the state. Widgets
 * made in a redraw hold no data that must last: their handlers call the state, and the result
 * comes back with the next redraw. The panel's text fields are made once and write straight into
 * the state's baslik.
 */
#include "DepoTransferiPage.h"

#include "KavMetin.h"
#include "KwAramaSecenekleri.h"
#include "BllSeriLot.h"
#include "KavDeger.h"
#include "KavTarih.h"
#include "KwDateTime.h"
#include "KwIkon.h"
#include "KwKaydedilmemis.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwNavigator.h"
#include "KwSearchBar.h"
#include "KwTiklanabilir.h"
#include "Ortak.h"
#include "Static.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace KavDeger;

namespace {

QString T(const char *s)
{
    return Static::getLangData(L(s));
}

constexpr char16_t kameraIkonu = 0xe412; // photo_camera
constexpr char16_t yenileIkonu = 0xe5d5; // refresh
constexpr char16_t artiIkonu = 0xe145; // add
constexpr char16_t takvimIkonu = 0xe916; // calendar_today
constexpr char16_t kamyonIkonu = 0xe558; // local_shipping
constexpr char16_t menuIkonu = 0xe5d2; // menu

// The warehouse list as the pick boxes read it: ID = NR.
QVariantList secimListesi(const QVariantList &depolar)
{
    QVariantList l;
    for (const QVariant &v : depolar) {
        const QVariantMap d = v.toMap();
        // The -1 row that heads the state's list goes through like the others, so a box can show
        // that nothing is chosen.
        l << QVariantMap { { L("ID"), d.value(L("NR")) }, { L("NAME"), d.value(L("NAME")) } };
    }
    return l;
}

// A setting may arrive as a bool or as text. Text counts as on for "true" and "1" alone, because
// QVariant::toBool() would read other words, such as "no", as true. A missing setting is an
// invalid QVariant and gives false.
bool ayarAcik(const char *ad)
{
    const QVariant v = Static::ayarlarJson().value(L(ad));
    if (v.typeId() == QMetaType::QString)
        return v.toString() == L("true") || v.toString() == L("1");
    return v.toBool();
}

} // namespace

DepoTransferiPage::DepoTransferiPage(DepoTransferiArgumanlari argumanlar, QWidget *parent)
    : QWidget(parent)
    , m_state(new DepoTransferiPageState(std::move(argumanlar), this))
{
    setObjectName(L("depoTransferiPage"));
    // The state uses this widget as the parent for its dialogs and pages, and initState() can
    // already pass it on while adding handed-in lines, so it is set before that call.
    m_state->baglam = this;
    const QColor tema = Static::renkGetir();
    m_cerceve = new KwListeCercevesi(this, T("depo_transferi"));
    // Handlers that capture ben test it first, so a call that comes after the page is destroyed
    // does nothing.
    QPointer<DepoTransferiPage> ben(this);

    KwListeCercevesi::Cekmece c;
    c.ikon = false;
    c.baslik = T("Malzeme fişleri");
    c.kapatDugmesi = true;
    m_cekmece = m_cerceve->cekmeceKur(c);
    m_kaydetAc = m_cerceve->baslikCubugu()->metinAksiyonu(T("Kaydet"), L("kaydetAcButonu"));
    connect(m_kaydetAc, &QToolButton::clicked, this, [this] { m_cerceve->cekmeceyiAc(true); });

    KwSearchBar::Ayarlar a;
    // The button gets a pointer to the state's own map, the same one ara() reads when it picks the
    // kind of search, so the map has to live as long as the button.
    a.prefix = KwAramaSecenekleri::dugme(
        &m_state->aramaParametreleri, [] {}, 25);
    auto *kamera = KwListeCercevesi::ikonButonu(L("kameraButonu"), kameraIkonu, tema);
    connect(kamera, &QToolButton::clicked, this, [this] { m_state->barkodOkut(); });
    m_state->taramaliFis.taramaEylemi()->bagla(kamera);
    a.suffix = kamera;
    // Typed text is mirrored into the state, because the add row and the product button search for
    // aramaMetni and do not look at the field.
    a.onChanged = [ben](QString t) {
        if (ben)
            ben->m_state->aramaMetni = t;
    };
    a.onSubmit = [ben](QString t) {
        if (ben)
            ben->m_state->stokAra(t);
    };
    m_arama = new KwSearchBar(a);
    m_arama->setObjectName(L("aramaAlani"));
    m_state->taramaliFis.taramaEylemi()->bagla(m_arama->alan());
    m_transfer = m_cerceve->sekmeEkle(T("transfer_islemi"), m_arama, true);
    m_gecmis = m_cerceve->sekmeEkle(T("gecmis_transferler"), nullptr, true);
    // Saving concerns the slip under entry, so its title bar action is hidden while the history
    // tab is open.
    connect(m_cerceve->sekmeler(), &QTabWidget::currentChanged, this, [this](int i) {
        m_state->sekme = i;
        m_kaydetAc->setVisible(i == 0);
    });

    // Queued: a redraw deletes the rows whose clicks started the change.
    connect(
        m_state, &DepoTransferiPageState::degisti, this, [this] { yenile(); }, Qt::QueuedConnection);
    // Comes at the end of a search, when ara() has already emptied aramaMetni. Clearing the field
    // keeps the two equal and leaves it ready for the next scan.
    connect(m_state, &DepoTransferiPageState::aramaOdagi, this, [this] {
        m_arama->alan()->clear();
        m_arama->alan()->setFocus();
    });
    connect(m_state, &DepoTransferiPageState::kapat, this, [ben] {
        if (ben)
            kwSayfaKapat(ben);
    });
    // a done save closes the page without the question
    kwKaydedilmemisSor(this, [ben] { return ben && ben->m_state->kaydedilmemisVar(); });
    // The order matters. initState() fills the warehouses and puts a handed-in slip number into
    // baslik, which cekmeceyiKur() then copies into its fields. cekmeceyiKur() in turn creates the
    // layouts and the field that yenile() uses. A degisti sent during initState() is queued and so
    // cannot reach yenile() before the panel exists.
    m_state->initState();
    cekmeceyiKur();
    yenile();
}

// Rebuilds all that depends on the state, whatever part of it changed. It must not run before
// cekmeceyiKur(), since m_cariAlani, m_cekmeceDepolari and m_ozelKod are null until then.
void DepoTransferiPage::yenile()
{
    cariCiz();
    KwListeCercevesi::temizle(m_cekmeceDepolari);
    depoKutulariCiz(m_cekmeceDepolari, L("cekmece"));
    // SPECODE can change outside its field, through ozelKodSec(). The text is set only when it
    // differs, because setText() moves the cursor to the end and would disturb someone typing in
    // the middle of the code.
    if (m_ozelKod->text() != m_state->baslik.value(L("SPECODE")).toString())
        m_ozelKod->setText(m_state->baslik.value(L("SPECODE")).toString());
    transferCiz();
    gecmisCiz();
}

// Shows the slip's customer, or a placeholder when DEFINITION_ is empty. The remove button is
// added only when there is a name to remove; a click on the box itself opens the customer list.
void DepoTransferiPage::cariCiz()
{
    KwListeCercevesi::temizle(m_cariAlani);
    QPointer<DepoTransferiPage> ben(this);
    auto *cari = new KwTiklanabilir;
    cari->setObjectName(L("cariSecimi"));
    auto *cl = new QHBoxLayout(cari);
    auto *ck = new QVBoxLayout;
    const QString ad = m_state->cari.metin(L("DEFINITION_"));
    ck->addWidget(KwListeParcalari::etiket(ad.isEmpty() ? T("Henüz Seçilmedi") : ad, {}, 0, true));
    ck->addWidget(KwListeParcalari::etiket(T("Cari Kart")));
    cl->addLayout(ck, 1);
    if (!ad.isEmpty()) {
        auto *kaldir = KwListeCercevesi::ikonButonu(L("cariKaldir"), KwIkon::sil, Qt::red);
        connect(kaldir, &QToolButton::clicked, this, [ben] {
            if (ben)
                ben->m_state->cariKaldir();
        });
        cl->addWidget(kaldir);
    }
    connect(cari, &KwTiklanabilir::tiklandi, this, [ben] {
        if (ben)
            ben->m_state->cariSec();
    });
    m_cariAlani->addWidget(cari);
}

// Builds the side panel and is meant to run once: it adds to m_cekmece without clearing it. The
// customer and warehouse areas are left as empty layouts for yenile() to fill, while the header
// fields stay in place across redraws, so typing in them keeps its focus.
void DepoTransferiPage::cekmeceyiKur()
{
    QPointer<DepoTransferiPage> ben(this);
    m_cariAlani = new QVBoxLayout;
    m_cekmece->addLayout(m_cariAlani);

    // One key serves three purposes: it picks the starting text from baslik, names the widget and
    // says where typed text is written back. A new header field therefore needs its key in the
    // state's baslik as well.
    const auto alan = [this](const char *anahtar, const QString &ipucu) {
        auto *e = new QLineEdit(m_state->baslik.value(L(anahtar)).toString());
        e->setObjectName(L(anahtar));
        e->setMaxLength(123);
        e->setPlaceholderText(ipucu);
        const QString k = L(anahtar);
        // textChanged also fires for setText(), so a code placed in the field by yenile() is
        // written back to baslik with the same value.
        connect(e, &QLineEdit::textChanged, this, [this, k](const QString &t) { m_state->baslik.insert(k, t); });
        return e;
    };
    m_cekmece->addWidget(alan("FIS_NO", T("fis_no")));
    m_cekmece->addWidget(alan("BELGE_NO", T("belge_numarasi")));
    KwDateTime::Ayarlar t;
    t.value = m_state->baslik.value(L("TARIH")).toDateTime().date();
    t.title = KwListeParcalari::etiket(T("İşlem Tarihi"));
    // A cleared or invalid date is ignored and the previous one stays in baslik. A picked day is
    // stored with the time 00:00, while an untouched date keeps the time at which the page was
    // opened.
    t.onChanged = [this](const QVariant &v) {
        if (v.typeId() == QMetaType::QDate && v.toDate().isValid())
            m_state->baslik.insert(L("TARIH"), QDateTime(v.toDate(), QTime(0, 0)));
    };
    m_cekmece->addWidget(new KwDateTime(t));
    auto *ozel = new QHBoxLayout;
    // This field is kept as a member because yenile() has to refresh it after a code is picked
    // from the list.
    m_ozelKod = alan("SPECODE", T("Özel Kod"));
    ozel->addWidget(m_ozelKod, 1);
    auto *kodSec = KwListeCercevesi::ikonButonu(L("ozelKodSec"), menuIkonu, Static::renkGetir());
    connect(kodSec, &QToolButton::clicked, this, [ben] {
        if (ben)
            ben->m_state->ozelKodSec();
    });
    ozel->addWidget(kodSec);
    m_cekmece->addLayout(ozel);
    m_cekmece->addWidget(alan("ACIKLAMA1", T("aciklama") + L(" 1")));
    m_cekmece->addWidget(alan("ACIKLAMA2", T("aciklama") + L(" 2")));

    // The slip's own warehouses, the same as on the first tab.
    m_cekmeceDepolari = new QVBoxLayout;
    m_cekmece->addLayout(m_cekmeceDepolari);
    m_cekmece->addStretch(1);
    auto *kaydet = new QPushButton(KwIkon::ikon(KwIkon::onay, Qt::white), T("Kaydet"));
    kaydet->setObjectName(L("kaydetButonu"));
    kaydet->setStyleSheet(L("QPushButton{background:#2196F3;color:white;padding:10px;}"));
    connect(kaydet, &QPushButton::clicked, this, [ben] {
        if (!ben)
            return;
        // The panel closes whether or not the slip is accepted. If kaydet() refuses it, the header
        // stays in baslik and is still there when the panel is opened again.
        ben->m_cerceve->cekmeceyiAc(false);
        ben->m_state->kaydet();
    });
    m_state->taramaliFis.gonderimEylemi()->bagla(kaydet);
    m_cekmece->addWidget(kaydet);
}

// Draws the source and target boxes, once on the first tab and once in the side panel. Both pairs
// read and set the same state fields, so a choice in one pair appears in the other at the next
// redraw.
void DepoTransferiPage::depoKutulariCiz(QVBoxLayout *yer, const QString &onEk)
{
    QPointer<DepoTransferiPage> ben(this);
    for (const bool kaynak : { true, false }) {
        auto *r = new QHBoxLayout;
        r->addWidget(KwListeParcalari::etiket(T(kaynak ? "Kaynak Depo" : "Hedef Depo")));
        // The source box offers the full list, the target box the list without the chosen source.
        // Picking a new source thus changes what the target box offers.
        const QVariantList liste = secimListesi(kaynak ? m_state->depolar : m_state->hedefDepolari());
        QComboBox *kutu = KwListeCercevesi::secimKutusu(
            liste, kaynak ? m_state->kaynakDepo : m_state->hedefDepo, [ben, kaynak](const QVariant &v) {
                if (!ben)
                    return;
                if (kaynak)
                    ben->m_state->kaynakSec(v.toLongLong());
                else
                    ben->m_state->hedefSec(v.toLongLong());
            });
        const QString ad = kaynak ? L("kaynakDepo") : L("hedefDepo");
        // The prefix keeps the two pairs apart by name: with "cekmece" the source box becomes
        // "cekmeceKaynakDepo", with an empty prefix it stays "kaynakDepo".
        kutu->setObjectName(onEk.isEmpty() ? ad : onEk + ad.at(0).toUpper() + ad.mid(1));
        r->addWidget(kutu, 1);
        yer->addLayout(r);
    }
}

// Redraws the first tab: the warehouse boxes, the add row with its two bulk actions, then the
// lines. The page's own search bar was handed to sekmeEkle() and is not rebuilt here, so its text
// survives a redraw.
void DepoTransferiPage::transferCiz()
{
    KwListeCercevesi::temizle(m_transfer);
    QPointer<DepoTransferiPage> ben(this);
    const QColor tema = Static::renkGetir();
    depoKutulariCiz(m_transfer, QString());
    auto *ekle = new KwTiklanabilir;
    ekle->setObjectName(L("urunEkleSatiri"));
    auto *el = new QHBoxLayout(ekle);
    el->addWidget(KwListeParcalari::etiket(T("Ürün Ekle"), {}, 0, true), 1);
    auto *sifirla = KwListeCercevesi::ikonButonu(L("fiyatlariSifirla"), yenileIkonu, tema);
    connect(sifirla, &QToolButton::clicked, this, [ben] {
        if (ben)
            ben->m_state->fiyatlariSifirla();
    });
    el->addWidget(sifirla);
    auto *hepsiniSil = KwListeCercevesi::ikonButonu(L("detaylariSil"), KwIkon::sil, Qt::red);
    connect(hepsiniSil, &QToolButton::clicked, this, [ben] {
        if (ben)
            ben->m_state->detaylariSil();
    });
    el->addWidget(hepsiniSil);
    connect(ekle, &KwTiklanabilir::tiklandi, this, [ben] {
        // Searches for the text typed so far, as pressing enter in the search field would.
        if (ben)
            ben->m_state->stokAra(ben->m_state->aramaMetni);
    });
    m_transfer->addWidget(ekle);
    KwListeCercevesi::ayracEkle(m_transfer);

    const QList<M_ORDER_LINE> &satirlar = m_state->satirlar.DETAYLAR;
    // With no lines the tab shows a centred product button in place of the list and ends here, so
    // the code below can count on at least one line.
    if (satirlar.isEmpty()) {
        auto *b = new QPushButton(KwIkon::ikon(artiIkonu, tema), T("urun_sec"));
        b->setObjectName(L("urunSecButonu"));
        connect(b, &QPushButton::clicked, this, [ben] {
            if (ben)
                ben->m_state->urunSec();
        });
        m_state->taramaliFis.taramaEylemi()->bagla(b);
        m_transfer->addStretch(1);
        m_transfer->addWidget(b, 0, Qt::AlignCenter);
        m_transfer->addStretch(1);
        return;
    }
    const bool okutmaGoster = ayarAcik("OKUTMA_MIKTARI_GOSTER");
    for (const M_ORDER_LINE &s : satirlar) {
        auto *t = new KwTiklanabilir;
        t->setObjectName(L("transferSatiri"));
        auto *tl = new QHBoxLayout(t);
        auto *incele = KwListeCercevesi::ikonButonu(L("btnIncele"), KwIkon::bilgi, tema, T("incele"));
        // The line is captured by value. The loop variable refers into the state's list, which
        // detayListele() replaces as a whole, so a captured reference could outlive its line.
        connect(incele, &QToolButton::clicked, this, [ben, s] {
            if (ben)
                ben->m_state->urunDetay(s);
        });
        tl->addWidget(incele);
        auto *metin = new QVBoxLayout;
        metin->addWidget(KwListeParcalari::etiket(s.metin(L("STOCK_NAME")), {}, 0, true));
        const double miktar = sayi(s.deger(L("AMOUNT")));
        const double okutma = sayi(s.deger(L("OKUTMA_MIKTARI")));
        // The scanned count comes in brackets before the quantity, if the setting is on and the
        // count is at least 1. With a count of 2, an amount of 5 and the unit "Kutu" the text is
        // "(2) 5 Kutu"; otherwise it is "5 Kutu".
        QString alt = okutmaGoster && okutma >= 1 ? L("(") + QString::number(okutma) + L(") ") : QString();
        alt += QString::number(miktar) + L(" ") + s.metin(L("UNITLINE_NAME"));
        metin->addWidget(KwListeParcalari::etiket(alt));
        // The serial and lot numbers are stored on the line as JSON and turned into text here. A
        // line without them gets no extra label, and the same goes for the variant below.
        const QString seri = BllSeriLot::belgeDetaySerilotString(
            BllSeriLot::belgeIcinSeriLotListesiOlustur(s.deger(L("SERI_LOT_JSON"))));
        if (!seri.isEmpty())
            metin->addWidget(KwListeParcalari::etiket(seri));
        const QString varyant = s.metin(L("VARIANT_ACIKLAMA"));
        if (!varyant.isEmpty())
            metin->addWidget(KwListeParcalari::etiket(varyant + L("\n") + s.metin(L("VARIANT_KODU"))));
        tl->addLayout(metin, 1);
        // The line total is quantity times price: 3 at 12.5 gives 37.5. After fiyatlariSifirla()
        // it shows as zero.
        tl->addWidget(KwListeParcalari::etiket(Ortak::formatMoney(miktar * sayi(s.deger(L("PRICE"))))));
        // Deleting needs just the line's key, so the handler keeps the number and not the whole
        // line. A line without a PK_ID would pass -1.
        const qint64 pk = s.tamsayi(L("PK_ID")).value_or(-1);
        auto *sil = KwListeCercevesi::ikonButonu(L("btnSil"), KwIkon::sil, Qt::red, T("sil"));
        connect(sil, &QToolButton::clicked, this, [ben, pk] {
            if (ben)
                ben->m_state->detaySil(pk);
        });
        tl->addWidget(sil);
        connect(t, &KwTiklanabilir::tiklandi, this, [ben, s] {
            if (ben)
                ben->m_state->detayGuncelle(s);
        });
        m_transfer->addWidget(t);
        KwListeCercevesi::ayracEkle(m_transfer);
    }
    m_transfer->addStretch(1);
}

// Redraws the history tab. The date and warehouse filters come first and are drawn in each case,
// so they stay usable while the list is loading or after it has failed. Below them comes one of
// three things: a waiting text, an error bar with a retry, or the table.
void DepoTransferiPage::gecmisCiz()
{
    KwListeCercevesi::temizle(m_gecmis);
    QPointer<DepoTransferiPage> ben(this);
    auto *tarihler = new QHBoxLayout;
    // two bare dates do not say which one starts the range
    for (const auto &[anahtar, baslik] :
        { std::pair { "tarih1", "Başlangıç Tarihi" }, std::pair { "tarih2", "Bitiş Tarihi" } }) {
        // The filter holds the date as service text. If that cannot be read, the button stays
        // blank but can still be clicked to choose a date.
        const std::optional<KavTarih> t = KavTarih::oku(m_state->filtre.value(L(anahtar)).toString());
        auto *b = new QPushButton(KwIkon::ikon(takvimIkonu, Static::renkGetir()),
            t ? Ortak::tarihGoster(t->zaman) : QString());
        b->setObjectName(L(anahtar));
        const QString k = L(anahtar);
        connect(b, &QPushButton::clicked, this, [ben, k] {
            if (ben)
                ben->m_state->tarihSec(k);
        });
        auto *kolon = new QVBoxLayout;
        QLabel *etiket = KwListeParcalari::etiket(T(baslik));
        etiket->setBuddy(b);
        kolon->addWidget(etiket);
        kolon->addWidget(b);
        tarihler->addLayout(kolon, 1);
    }
    m_gecmis->addLayout(tarihler);
    // The list's own filters; the side panel holds the slip's warehouses.
    const QVariantList depolar = secimListesi(m_state->depolar);
    // As with the dates, the key is both the entry in the state's filtre and the name of the
    // widget, so the two must be changed together.
    for (const auto &[anahtar, baslik] :
        { std::pair { "KAYNAK_DEPO", "Çıkış Ambarı" }, std::pair { "HEDEF_DEPO", "Giriş Ambarı" } }) {
        auto *r = new QHBoxLayout;
        auto *ikon = new QLabel;
        ikon->setPixmap(KwIkon::pixmap(kamyonIkonu, Static::renkGetir(), 20));
        r->addWidget(ikon);
        QLabel *etiket = KwListeParcalari::etiket(T(baslik));
        r->addWidget(etiket);
        const QString k = L(anahtar);
        QComboBox *kutu = KwListeCercevesi::secimKutusu(depolar, m_state->filtre.value(k), [ben, k](const QVariant &v) {
            if (ben)
                ben->m_state->filtreDegistir(k, v);
        });
        kutu->setObjectName(k);
        etiket->setBuddy(kutu);
        r->addWidget(kutu, 1);
        m_gecmis->addLayout(r);
    }
    // Loading is tested before the missing list, because a load under way may have no list yet and
    // would otherwise be drawn as a failure.
    if (m_state->gecmisYukleniyor) {
        m_gecmis->addWidget(KwListeParcalari::etiket(T("lutfen_bekleyiniz")), 1, Qt::AlignCenter);
        return;
    }
    if (!m_state->gecmisFisler) {
        // the kit's bar: what failed, that nothing is listed, and a retry; under the filters,
        // where the list would be
        auto *alan = new QVBoxLayout;
        m_gecmis->addLayout(alan);
        KwListeCercevesi::yuklemeHatasiEkle(alan, [ben] {
            if (ben)
                ben->m_state->depoTransferFisleri();
        }, KwYuklemeHatasi { m_state->gecmisHatasi, false });
        m_gecmis->addStretch(1);
        return;
    }
    // Reaching this point means that a list exists. It may be empty, and then the table shows its
    // headings alone. The copy is also what the click handler below keeps.
    const QList<QVariantMap> fisler = *m_state->gecmisFisler;
    auto *tablo = new QTableWidget(int(fisler.size()), 5);
    tablo->setObjectName(L("gecmisTablosu"));
    tablo->setHorizontalHeaderLabels({ T("tarih"), T("fis_no"), T("personel"), T("cikis_ambari"), T("giris_ambari") });
    tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    tablo->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    tablo->verticalHeader()->hide();
    for (int i = 0; i < fisler.size(); ++i) {
        const QVariantMap &f = fisler.at(i);
        const std::optional<KavTarih> t = KavTarih::oku(f.value(L("DATE_")).toString());
        // The cells follow the order of the five headings set above. The slip carries numbers for
        // the person and the warehouses, and the state looks up their names. An unreadable date
        // leaves its cell empty.
        const QStringList hucreler { t ? Ortak::formatDatetime(t->zaman, L("dd.MM.yyyy")) : QString(),
            f.value(L("FICHENO")).toString(), m_state->personelAdi(f.value(L("SALESMANREF"))),
            m_state->depoAdi(f.value(L("SOURCEINDEX"))), m_state->depoAdi(f.value(L("DESTINDEX"))) };
        for (int j = 0; j < hucreler.size(); ++j)
            tablo->setItem(i, j, new QTableWidgetItem(hucreler.at(j)));
    }
    // The table is not sortable, so row i of the table is entry i of fisler. The handler holds the
    // list the table was drawn from, so a click opens the slip that was shown even if the state
    // has received a newer list before the redraw.
    connect(tablo, &QTableWidget::cellClicked, this, [ben, fisler](int satir, int) {
        if (ben && satir >= 0 && satir < fisler.size())
            ben->m_state->fisAc(fisler.at(satir));
    });
    m_gecmis->addWidget(tablo, 1);
}
