/*
 * Runs a cylinder count from the choice of a place to its approval. The home page opens the count
 * page for one warehouse or customer. Each scan passes through tupStokAra(), detayEkle() and
 * eklenenSatiriListele() in the state: the card is found, judged against the recorded serials,
 * stored as a line in M_ORDER_LINE and read back into satirlar. The state then signals degisti for
 * a full redraw or satirEklendi for one added row. Lines stay in the table under the count's
 * pending id and place, so a count left unapproved is read back on opening; sayimOnay() deletes
 * them once the approval returns 1.
 */
#include "TupKimlikKartiSayimPage.h"
#include "TupKimlikKartiSayimModeli.h"

#include "BekleyenSatirlar.h"
#include "BllViewStokKarti.h"
#include "KavDil.h"
#include "KavHata.h"
#include "KavMetin.h"
#include "KwAppBar.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwNavigator.h"
#include "KwSearchBar.h"
#include "KwTiklanabilir.h"
#include "M_CLCARD.h"
#include "M_TUP_KIMLIK_KARTI.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// the count's lines wait under the cylinder count's own pending id
constexpr qint64 sayimKimligi = BekleyenSatirlar::sabitKimlik(BekleyenTur::TupSayim);

QString metin(const QVariantMap &m, const char *k)
{
    const QVariant v = m.value(QLatin1String(k));
    return v.isNull() ? QString() : v.toString();
}

// Asked before an id is converted, because toLongLong() turns a missing or null value into 0,
// which would pass for an id.
bool var(const QVariantMap &m, const char *k)
{
    const QVariant v = m.value(QLatin1String(k));
    return v.isValid() && !v.isNull();
}

constexpr char16_t kamyonGlif = 0xe558;
constexpr char16_t kisiGlif = 0xe7fd;
constexpr char16_t grafikGlif = 0xe6c4;
constexpr char16_t menuGlif = 0xe5d2;
constexpr char16_t sayiGlif = 0xe400;
constexpr char16_t bilgiGlif = 0xe88e;
constexpr char16_t ekleGlif = 0xe145;

QLabel *ikonEtiketi(char16_t glif, const QColor &renk, int boyut = 20)
{
    auto *l = new QLabel;
    l->setPixmap(KwIkon::pixmap(glif, renk, boyut));
    return l;
}

// Plain text keeps a name containing "<" or "&" from being read as markup. The default colour is
// invalid, which leaves the colour rule out and the label in its usual colour.
QLabel *kalin(const QString &s, const QColor &renk = QColor())
{
    auto *l = new QLabel(s);
    l->setTextFormat(Qt::PlainText);
    l->setStyleSheet(renk.isValid() ? L("font-weight: bold; color: %1;").arg(renk.name()) : L("font-weight: bold;"));
    return l;
}

// A list of the count's rows that lays out and paints only the rows in sight.
QListView *sayimListesi(const QString &ad, TupKimlikKartiSayimModeli *model, bool musteriSayimi)
{
    auto *v = new QListView;
    v->setObjectName(ad);
    v->setModel(model);
    // The view doesn't take ownership of its delegate, so the view is made its parent and the two
    // are destroyed together.
    v->setItemDelegate(new TupKimlikKartiSayimCizici(musteriSayimi, v));
    // The view measures one row and uses that size for all, so the delegate's size must not depend
    // on the row's content.
    v->setUniformItemSizes(true);
    v->setSelectionMode(QAbstractItemView::NoSelection);
    // Stops in-place editing only. The view still offers mouse events to the delegate, which is
    // how the delete mark gets its press.
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    v->setFrameShape(QFrame::NoFrame);
    return v;
}

} // namespace

// ---- home

TupKimlikKartiSayimAnasayfa::TupKimlikKartiSayimAnasayfa(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(L("tupKimlikKartiSayimAnasayfa"));
    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    kok->addWidget(new KwAppBar(this, dil("Tüp kimlik kartı sayım işlemleri")));
    auto *izgara = new QGridLayout;
    struct Kutu
    {
        int id;
        const char *ad;
        char16_t ikon;
        QColor renk;
    };
    const QList<Kutu> kutular { { 1, "Depo sayımı", kamyonGlif, QColor(0x21, 0x96, 0xF3) },
        { 2, "Müşterideki tüp sayımı", kisiGlif, QColor(0xF4, 0x43, 0x36) },
        { 3, "Sayım raporları", grafikGlif, QColor(0x4C, 0xAF, 0x50) } };
    QPointer<TupKimlikKartiSayimAnasayfa> ben(this);
    for (int i = 0; i < kutular.size(); ++i) {
        const Kutu &k = kutular.at(i);
        auto *t = new KwTiklanabilir;
        t->setObjectName(L("sayimKutusu%1").arg(k.id));
        t->setFixedHeight(130);
        auto *v = new QVBoxLayout(t);
        auto *ikon = ikonEtiketi(k.ikon, k.renk, 40);
        ikon->setAlignment(Qt::AlignCenter);
        v->addWidget(ikon);
        auto *ad = kalin(dil(k.ad));
        ad->setAlignment(Qt::AlignCenter);
        ad->setWordWrap(true);
        // Room for two lines of text and 4 pixels more: a line spacing of 17 gives a limit of 38.
        ad->setMaximumHeight(ad->fontMetrics().lineSpacing() * 2 + 4);
        v->addWidget(ad);
        // Copied out because k refers into a list that is gone once the constructor returns, long
        // before a click.
        const int id = k.id;
        connect(t, &KwTiklanabilir::tiklandi, this, [ben, id] {
            if (!ben)
                return;
            if (id == 1)
                ben->depoSec();
            else if (id == 2)
                ben->musteriSec();
        });
        // Three boxes to a row: index 2 goes to row 0, column 2, and an index of 4 would go to row
        // 1, column 1.
        izgara->addWidget(t, i / 3, i % 3);
    }
    kok->addLayout(izgara);
    kok->addStretch(1);
}

// Waits for the warehouse picker and opens the count with the chosen row. Anything but a filled
// map counts as no choice and ends it quietly.
QCoro::Task<void> TupKimlikKartiSayimAnasayfa::depoSec()
{
    QPointer<TupKimlikKartiSayimAnasayfa> ben(this);
    const QVariant d = co_await SayfaKayitlari::modalAc(this, L("DepoListePage"));
    if (!ben || d.typeId() != QMetaType::QVariantMap || d.toMap().isEmpty())
        co_return;
    const QVariantMap a { { L("depo"), d.toMap() } };
    co_await SayfaKayitlari::ac(ben, L("TupKimlikKartiSayimPage"), a);
}

QCoro::Task<void> TupKimlikKartiSayimAnasayfa::musteriSec()
{
    // The home page may be gone when the picker closes, so the count is opened through this
    // pointer and not through this.
    QPointer<TupKimlikKartiSayimAnasayfa> ben(this);
    const QVariantMap m { { L("mod"), 1 } };
    const QVariant c = co_await SayfaKayitlari::modalAc(this, L("MusteriListePage"), m);
    if (!ben || c.typeId() != QMetaType::QVariantMap || c.toMap().isEmpty())
        co_return;
    const QVariantMap a { { L("musteri"), c.toMap() } };
    co_await SayfaKayitlari::ac(ben, L("TupKimlikKartiSayimPage"), a);
}

// ---- state

TupKimlikKartiSayimPageState::TupKimlikKartiSayimPageState(
    std::optional<QVariantMap> depo, std::optional<QVariantMap> musteri, QWidget *baglam)
    : muayeneHareketi { { L("ID"), qint64(102) }, { L("KISA_KOD"), L("MUAYENE") }, { L("FA_ICON"), QString() },
        { L("CSS_CLASS"), QString() } }
    , m_baglam(baglam)
    , m_depo(std::move(depo))
    , m_musteri(std::move(musteri))
{
    // If no search criteria are stored, value(0) gives an empty value and the search simply gets
    // an empty map.
    aramaParametreleri = Static::staticListe().value(L("ORVIA_STOK_ARAMA_KRITERLERI")).value(0).toMap();
    // The warehouse wins if both are given. Only a customer count sets mod to 2, and the filter
    // column, the filter value and the texts all follow from it. The id of the other place keeps
    // its default.
    if (m_depo) {
        baslik = metin(*m_depo, "NAME");
        depoNr = m_depo->value(L("NR")).toLongLong();
    } else if (m_musteri) {
        baslik = metin(*m_musteri, "DEFINITION_");
        musteriRef = m_musteri->value(L("LOGICALREF")).toLongLong();
        mod = 2;
    }
}

// Counts the lines under the count's pending id for all places, as the place filter is left out. A
// failed query gives -1, which makes the next scan read the whole list instead of a single line.
qint64 TupKimlikKartiSayimPageState::toplamSatir()
{
    const BekleyenSatirlar::Kosul k = BekleyenSatirlar::kosul(BekleyenSahip::tek(BekleyenTur::TupSayim));
    const auto r = m_detay.execRawQuerySelect(L("select count(*) as ADET from M_ORDER_LINE where ") + k.sql, k.degerler);
    return r && !r->isEmpty() ? r->first().value(L("ADET")).toLongLong() : -1;
}

// The name is put into the SQL text itself, so it comes from two fixed names; the value to compare
// is bound separately.
QString TupKimlikKartiSayimPageState::filtreKolonu() const
{
    return mod == 2 ? L("TUP_SAYIM_YENI_CARI") : L("TUP_SAYIM_YENI_DEPO");
}

// Must follow the same test as filtreKolonu(), or a customer's id would be compared with a
// warehouse column.
qint64 TupKimlikKartiSayimPageState::filtreDegeri() const
{
    return mod == 2 ? musteriRef : depoNr;
}

QCoro::Task<void> TupKimlikKartiSayimPageState::tupListesiMetod()
{
    QPointer<TupKimlikKartiSayimPageState> ben(this);
    const std::optional<QList<QVariantMap>> l = co_await m_back.beklenenTupleriGetir(musteriRef, depoNr);
    if (!ben)
        co_return;
    // A failed fetch and a place without cylinders both leave an empty list. Only this flag tells
    // them apart, and sayimOnay() depends on it.
    beklenenlerAlindi = l.has_value();
    beklenenler = l.value_or(QList<QVariantMap>());
    // The serials are drawn out once for each fetch, so that a scan can be judged without asking
    // the service again.
    m_beklenenSeriler = TupKimlikKartiSayimBack::seriler(beklenenler);
    if (!l)
        KwDialogs::snackBar(dil("Uyarı"), dil("Sayım yapılan yerdeki tüp listesi alınamadı."), 2000);
    // Sent after a failure too, so the page shows the emptied list.
    Q_EMIT degisti();
}

// Replaces satirlar with this place's lines in PK_ID order, the order that lets a new scan go at
// the end.
QCoro::Task<void> TupKimlikKartiSayimPageState::detayListele()
{
    QPointer<TupKimlikKartiSayimPageState> ben(this);
    BekleyenSatirlar::Kosul k = BekleyenSatirlar::kosul(BekleyenSahip::tek(BekleyenTur::TupSayim));
    // Added last because its "?" stands after the pending id's condition in the SQL; the values
    // are bound in order.
    k.degerler << filtreDegeri();
    // taken before the read: a write in between makes the next scan read again
    const qint64 toplam = toplamSatir();
    const LINE_DETAILS d
        = co_await m_detay.detayListele(k.sql + L(" and %1=? order by PK_ID").arg(filtreKolonu()), k.degerler, 8);
    if (!ben)
        co_return;
    // Say 12 was counted and another screen then wrote a line during the read. The next scan finds
    // 14, not the expected 13, and reads everything again.
    m_toplamSatir = toplam;
    satirlar.clear();
    for (const M_ORDER_LINE &s : d.DETAYLAR)
        satirlar << s.toJson();
    Q_EMIT degisti();
}

// Brings the line just stored under pkId into satirlar, either by itself or by reading the whole
// list anew.
QCoro::Task<void> TupKimlikKartiSayimPageState::eklenenSatiriListele(qint64 pkId)
{
    QPointer<TupKimlikKartiSayimPageState> ben(this);
    // A scan adds one line at the end of the count: reading it alone keeps a long count's
    // scan as quick as its first. When anything else was written under the count's pending
    // id since the last read (another screen on the same count), the lines are read again.
    // The check counts index entries only: reading every line of a long count at each scan
    // would make the scan grow with the count.
    const BekleyenSatirlar::Kosul k = BekleyenSatirlar::kosul(BekleyenSahip::tek(BekleyenTur::TupSayim));
    const QString kosul = k.sql + L(" and %1=?").arg(filtreKolonu());
    const QVariantList degerler = k.degerler + QVariantList { filtreDegeri() };
    const auto ozet = m_detay.execRawQuerySelect(
        L("select count(*) as ADET, max(PK_ID) as SON from M_ORDER_LINE where ") + k.sql, k.degerler);
    // A failed query leaves an empty map and so a total of 0, which can never be m_toplamSatir +
    // 1; the full read follows.
    const QVariantMap o = ozet ? ozet->value(0) : QVariantMap();
    const qint64 toplam = o.value(L("ADET")).toLongLong();
    // With 41 lines known, a total of 42 whose highest PK_ID is pkId means that only this scan
    // came in. A total of 43, or another highest id, means that something else was written. A
    // negative m_toplamSatir means the last total is unknown.
    if (m_toplamSatir < 0 || toplam != m_toplamSatir + 1 || o.value(L("SON")).toLongLong() != pkId) {
        co_await detayListele();
        co_return;
    }
    m_toplamSatir = toplam;
    // The place filter stays in, so a line stored for another place isn't picked up by its id
    // alone.
    const QString yeniKosul = kosul + L(" and PK_ID=?");
    QVariantList yeniDegerler = degerler;
    yeniDegerler << pkId;
    const LINE_DETAILS d = co_await m_detay.detayListele(yeniKosul, yeniDegerler, 8);
    if (!ben)
        co_return;
    const qsizetype once = satirlar.size();
    for (const M_ORDER_LINE &s : d.DETAYLAR)
        satirlar << s.toJson();
    // One row more is what the page can append. If the read found no row, the page is asked for a
    // full redraw instead.
    if (satirlar.size() == once + 1)
        Q_EMIT satirEklendi();
    else
        Q_EMIT degisti();
}

// Turns the typed or scanned text into at most one card. A single hit is taken at once, several
// are put before the user, and no hit leaves kart empty so that nothing is stored.
QCoro::Task<void> TupKimlikKartiSayimPageState::tupStokAra()
{
    QPointer<TupKimlikKartiSayimPageState> ben(this);
    TupAramaFiltresi f;
    f.parametreler = aramaParametreleri;
    const QList<QVariantMap> bulunan = m_tkk.tupKimlikKartiAra(TupKimlikKartiSayimBack::taramaMetni(aramaMetni), f);
    std::optional<QVariantMap> kart;
    if (bulunan.size() == 1) {
        kart = bulunan.first();
    } else if (bulunan.size() > 1) {
        QVariantList l;
        for (const QVariantMap &b : bulunan)
            l << b;
        const QVariantMap a { { L("mod"), 1 }, { L("onYuklenenler"), l }, { L("listeTuru"), L("tupListesi") },
            { L("online"), false }, { L("aktiflik"), -1 } };
        const QVariant secilen = co_await SayfaKayitlari::modalAc(m_baglam, L("TupKimlikKartlariPage"), a);
        // Closing the count page while the picker is open destroys this state, so the test comes
        // before any member is used again.
        if (!ben)
            co_return;
        if (secilen.typeId() == QMetaType::QVariantMap && !secilen.toMap().isEmpty())
            kart = secilen.toMap();
    }
    // Cleared whether or not a card was found, and before the line is stored: a serial scanned
    // during that wait is not wiped afterwards.
    aramaMetni.clear();
    Q_EMIT aramaTemizlendi();
    if (kart)
        co_await detayEkle(*kart);
}

// Judges the card, stores it as a count line and has it listed. The card is taken by value, so the
// task keeps its own copy across the waits.
QCoro::Task<void> TupKimlikKartiSayimPageState::detayEkle(QVariantMap kart)
{
    QPointer<TupKimlikKartiSayimPageState> ben(this);
    const QVariantMap urun = BllViewStokKarti()
                                 .getAll({ { L("LOGICALREF"), kart.value(L("TUP_STOK_ID")) }, { L("MAINUNIT"), 1 } })
                                 .value(0);
    // A line can't be built without the stock card, so the scan ends with a message and no line.
    if (urun.isEmpty()) {
        KwDialogs::snackBar(dil("Uyarı"), dil("İlgili tüpün Stok Kartı local' de bulunamadı."), 1000);
        co_return;
    }
    std::optional<M_TUP_KIMLIK_KARTI> tkk;
    // A card that can't be read as a record ends the scan before anything is written.
    try {
        tkk = M_TUP_KIMLIK_KARTI::fromJson(kart);
    } catch (const KayitOkumaHatasi &) {
        co_return;
    }
    // The verdict is stored with the line. If the recorded list couldn't be fetched, the serials
    // are empty here and sayimOnay() judges the line again later.
    const QVariantMap durum = TupKimlikKartiSayimBack::kontrolSonuc(kart, m_beklenenSeriler);
    M_CLCARD cari;
    // A cylinder last seen with no customer gets -1; without the test the null would become
    // customer 0.
    cari.setDeger(L("LOGICALREF"), var(kart, "SON_DURUM_MUSTERI_ID") ? kart.value(L("SON_DURUM_MUSTERI_ID")).toLongLong() : qint64(-1));
    SiparisDetayEkleSecenekleri s;
    // With no last warehouse the option keeps its own default.
    if (var(kart, "SON_DURUM_DEPO_ID"))
        s.depoID = kart.value(L("SON_DURUM_DEPO_ID")).toLongLong();
    s.tkk = tkk;
    s.tkkSonrakiAsamaJson = muayeneHareketi;
    s.returnValue = false;
    s.specode = L("TUP");
    s.mtype = 2;
    // The place being counted, as opposed to the cylinder's last place set above. The list is
    // later filtered by this place, so a line with a wrong value here would not show up in its
    // count.
    s.tupSayimYeniCari = musteriRef;
    s.tupSayimYeniDepo = depoNr;
    s.tupSayimDurum = durum.value(L("durum")).toLongLong();
    s.tupSayimYapilanIslem = durum.value(L("yapilanIslem")).toLongLong();
    // The place where the cylinder was last recorded, not the one being counted; the kind of count
    // decides which of the two names is used.
    const QString aciklama = mod == 2 ? metin(kart, "SON_DURUM_MUSTERI") : metin(kart, "SON_DURUM_DEPO");
    const QVariantMap varyant { { L("LOGICALREF"), 0 }, { L("NAME"), QString() } };
    const IslemSonucu r = co_await m_detay.siparisDetayEkle(
        urun, cari, sayimKimligi, 1.0, std::nullopt, 0, 0, 0, aciklama, -1, 8, 0, -1, 2, 0, varyant, 0, 0, 0, 0, s);
    if (!ben)
        co_return;
    // The new line's PK_ID is needed to tell this scan's line from others, so only a successful
    // result that carries data goes on.
    if (r.SonucJSON.isValid() && !r.SonucJSON.isNull() && r.basarili())
        co_await eklenenSatiriListele(r.SonucJSON.toMap().value(L("PK_ID")).toLongLong());
}

// The row is taken by value because the signal's argument is gone once the slot returns, while
// this task may still be waiting. A row without a PK_ID deletes nothing, but the list is read
// again either way, which also renews the total the next scan is checked against.
QCoro::Task<void> TupKimlikKartiSayimPageState::detaySil(QVariantMap satir)
{
    if (!satir.value(L("PK_ID")).isNull())
        m_detay.delete_({ { L("PK_ID"), satir.value(L("PK_ID")) } });
    co_await detayListele();
}

// The place filter limits the deletion, so unfinished counts at other places keep their lines.
// satirlar is left as it is, since the page closes after this.
void TupKimlikKartiSayimPageState::detaylariSil()
{
    BekleyenSatirlar::temizle({ BekleyenTur::TupSayim, QString() }, filtreKolonu() + L("=?"), { filtreDegeri() });
}

QCoro::Task<bool> TupKimlikKartiSayimPageState::sayimOnay()
{
    QPointer<TupKimlikKartiSayimPageState> ben(this);
    // a failed fetch would make every missing cylinder look moved away
    if (!beklenenlerAlindi) {
        // One more try at the list; if it fails again the approval is refused and the lines stay.
        co_await tupListesiMetod();
        if (!ben)
            co_return false;
        if (!beklenenlerAlindi) {
            Q_EMIT uyari(dil("Uyarı"), dil("Sayım yapılan yerdeki tüp listesi alınamadan sayım onaylanamaz."));
            co_return false;
        }
        // lines scanned while the list was missing were judged against nothing
        for (QVariantMap &s : satirlar) {
            // kontrolSonuc() looks for the serial under SERI_NO while a stored line keeps it under
            // SPECODE2, so a small card is made for the call.
            const QVariantMap kart { { L("SERI_NO"), s.value(L("SPECODE2")) } };
            const qint64 d
                = TupKimlikKartiSayimBack::kontrolSonuc(kart, m_beklenenSeriler).value(L("durum")).toLongLong();
            // Only lines whose verdict changed are written. The loop works on the rows themselves,
            // so the table and the list handed to the approval page agree.
            if (s.value(L("TUP_SAYIM_DURUM")).toLongLong() != d) {
                s.insert(L("TUP_SAYIM_DURUM"), d);
                m_detay.insertOrUpdate(s);
            }
        }
        Q_EMIT degisti();
    }
    QVariantList beklenen, sayilan;
    for (const QVariantMap &b : beklenenler)
        beklenen << b;
    for (const QVariantMap &s : satirlar)
        sayilan << s;
    QVariantMap a { { L("beklenenler"), beklenen }, { L("satirlar"), sayilan }, { L("mod"), mod } };
    if (m_depo)
        a.insert(L("depo"), *m_depo);
    if (m_musteri)
        a.insert(L("musteri"), *m_musteri);
    // Waits until the approval page has closed and gives back the value it closed with.
    const QVariant sonuc = co_await SayfaKayitlari::ac(m_baglam, L("TupKimlikKartiSayimOnayPage"), a);
    if (!ben)
        co_return false;
    // The lines go only now, after the corrections were accepted. Leaving the approval page
    // without a result keeps them, and the count can go on.
    if (sonuc.isValid() && !sonuc.isNull() && sonuc.toLongLong() == 1) {
        detaylariSil();
        co_return true;
    }
    if (sonuc.isValid() && !sonuc.isNull() && sonuc.toLongLong() == 2)
        Q_EMIT uyari(dil("Bilgi"), dil("Düzeltilecek tüp bulunamadı"));
    co_return false;
}

// ---- page

TupKimlikKartiSayimPage::TupKimlikKartiSayimPage(
    std::optional<QVariantMap> depo, std::optional<QVariantMap> musteri, QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_unique<TupKimlikKartiSayimPageState>(std::move(depo), std::move(musteri), this))
{
    setObjectName(L("tupKimlikKartiSayimPage"));
    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    kok->addWidget(new KwAppBar(this, m_state->baslik));
    QPointer<TupKimlikKartiSayimPage> ben(this);
    KwSearchBar::Ayarlar a;
    a.bottomMargin = 2;
    a.onChanged = [ben](const QString &t) {
        if (ben)
            ben->m_state->aramaMetni = t;
    };
    a.onSubmit = [ben](const QString &t) {
        if (!ben)
            return;
        // Set here as well, so that the search uses exactly the submitted text.
        ben->m_state->aramaMetni = t;
        ben->m_state->tupStokAra();
    };
    auto *arama = new KwSearchBar(a);
    m_arama = arama->alan();
    m_arama->setObjectName(L("aramaAlani"));
    kok->addWidget(arama);
    // Empties the visible field when the state drops its search text, so the next scan isn't added
    // to the old one.
    connect(m_state.get(), &TupKimlikKartiSayimPageState::aramaTemizlendi, this, [this] { m_arama->clear(); });

    auto *yan = new QHBoxLayout;
    // side panel: the cylinders recorded at the place
    m_yanPanel = new QWidget;
    m_yanPanel->setObjectName(L("yanPanel"));
    auto *yv = new QVBoxLayout(m_yanPanel);
    yv->setContentsMargins(0, 0, 0, 0);
    auto *yb = new QWidget;
    yb->setStyleSheet(L("background: #EEEEEE;"));
    auto *ybh = new QHBoxLayout(yb);
    ybh->addWidget(ikonEtiketi(bilgiGlif, Qt::darkGray));
    m_yanBaslik = kalin(QString());
    m_yanBaslik->setObjectName(L("yanBaslik"));
    ybh->addWidget(m_yanBaslik, 1);
    yv->addWidget(yb);
    m_beklenenModeli = new TupKimlikKartiSayimModeli(TupKimlikKartiSayimModeli::Tur::Beklenen, this);
    yv->addWidget(sayimListesi(L("beklenenSatirlari"), m_beklenenModeli, m_state->mod == 2), 1);
    auto *yalt = new QHBoxLayout;
    yalt->addWidget(ikonEtiketi(sayiGlif, Qt::darkGray));
    m_beklenenSayisi = new QLabel;
    m_beklenenSayisi->setObjectName(L("beklenenSayisi"));
    yalt->addWidget(m_beklenenSayisi, 1);
    yv->addLayout(yalt);
    yan->addWidget(m_yanPanel, 1);

    // main panel: the count lines
    auto *ana = new QWidget;
    auto *av = new QVBoxLayout(ana);
    av->setContentsMargins(0, 0, 0, 0);
    auto *ab = new QHBoxLayout;
    auto *menu = KwListeCercevesi::ikonButonu(L("yanPanelButonu"), menuGlif, QColor(0x21, 0x96, 0xF3));
    // The state's flag and the panel's visibility are changed together; ac() sets the same pair
    // for narrow windows.
    connect(menu, &QToolButton::clicked, this, [this] {
        m_state->yanPanel = !m_state->yanPanel;
        m_yanPanel->setVisible(m_state->yanPanel);
    });
    ab->addWidget(menu);
    ab->addWidget(kalin(dil("Kontrol edilecek tüpler")), 1);
    av->addLayout(ab);
    m_satirModeli = new TupKimlikKartiSayimModeli(TupKimlikKartiSayimModeli::Tur::Satir, this);
    m_satirListe = sayimListesi(L("sayimSatirlari"), m_satirModeli, m_state->mod == 2);
    // The cast holds because sayimListesi() installs this delegate type on the list.
    connect(static_cast<TupKimlikKartiSayimCizici *>(m_satirListe->itemDelegate()),
        &TupKimlikKartiSayimCizici::silIstendi, this,
        [ben](const QVariantMap &satir) {
            if (ben)
                ben->m_state->detaySil(satir);
        },
        // the removal redraws the list: not from inside the view's own mouse handling
        Qt::QueuedConnection);
    auto *bos = new QWidget;
    auto *bv = new QVBoxLayout(bos);
    auto *urunSec = new QPushButton(KwIkon::ikon(ekleGlif, Static::renkGetir()), dil("urun_sec"));
    urunSec->setObjectName(L("urunSecButonu"));
    connect(urunSec, &QPushButton::clicked, this, [ben] {
        if (ben) {
            // Takes what stands in the field at the moment of the press, then searches just as a
            // submit does.
            ben->m_state->aramaMetni = ben->m_arama->text();
            ben->m_state->tupStokAra();
        }
    });
    bv->addStretch(1);
    bv->addWidget(urunSec, 0, Qt::AlignCenter);
    bv->addStretch(1);
    m_satirYigini = new QStackedWidget;
    // The order matters: satirlariCiz() and satirEkle() use index 0 for the empty page and 1 for
    // the list.
    m_satirYigini->addWidget(bos);
    m_satirYigini->addWidget(m_satirListe);
    av->addWidget(m_satirYigini, 1);
    auto *aalt = new QHBoxLayout;
    aalt->addWidget(ikonEtiketi(sayiGlif, Qt::darkGray));
    m_satirSayisi = new QLabel;
    m_satirSayisi->setObjectName(L("satirSayisi"));
    aalt->addWidget(m_satirSayisi, 1);
    auto *onay = KwListeCercevesi::ikonButonu(L("onayButonu"), KwIkon::onay, Static::renkGetir());
    connect(onay, &QToolButton::clicked, this, [ben] {
        if (ben)
            ben->sayimOnay();
    });
    aalt->addWidget(onay);
    av->addLayout(aalt);
    yan->addWidget(ana, 2);
    kok->addLayout(yan, 1);

    // degisti replaces the rows of both lists; satirEklendi is the cheap way for a scan and leaves
    // the side list alone.
    connect(m_state.get(), &TupKimlikKartiSayimPageState::degisti, this, &TupKimlikKartiSayimPage::ciz);
    connect(m_state.get(), &TupKimlikKartiSayimPageState::satirEklendi, this, &TupKimlikKartiSayimPage::satirEkle);
    connect(m_state.get(), &TupKimlikKartiSayimPageState::uyari, this, [ben](const QString &b, const QString &m) {
        if (ben)
            KwDialogs().showAlert(ben, b, m, false);
    });
    // Draws the title and zero totals at once, before any data has been read.
    ciz();
    // Loading waits for the event loop, since ac() asks for the width of the window and the page
    // may have no window of its own yet while it is being built.
    QTimer::singleShot(0, this, [ben] {
        if (ben)
            ben->ac();
    });
}

TupKimlikKartiSayimPage::~TupKimlikKartiSayimPage() = default;

QCoro::Task<void> TupKimlikKartiSayimPage::ac()
{
    QPointer<TupKimlikKartiSayimPage> ben(this);
    // Narrow windows start with the side panel closed to leave the width to the count; the menu
    // button opens it.
    if (Static::mediaBreakPointsValue(window()->width()) <= 1) {
        m_state->yanPanel = false;
        m_yanPanel->setVisible(false);
    }
    // The recorded cylinders come first because scans are judged against them. If that fetch
    // fails, the count's lines are read all the same.
    co_await m_state->tupListesiMetod();
    if (!ben)
        co_return;
    co_await ben->m_state->detayListele();
}

// Draws everything from the state and changes nothing in it, so it can be called at any time after
// the constructor has made the widgets.
void TupKimlikKartiSayimPage::ciz()
{
    const TupKimlikKartiSayimPageState &s = *m_state;
    // one phrase per count kind: the word order differs between the languages
    m_yanBaslik->setText(dil(s.mod == 2 ? "tup_sayim_musteri_basligi" : "tup_sayim_depo_basligi").arg(s.baslik));
    m_beklenenModeli->yenile(s.beklenenler);
    m_beklenenSayisi->setText(QString::number(s.beklenenler.size()));

    satirlariCiz();
}

// Replaces all rows of the count and picks the empty page or the list to match.
void TupKimlikKartiSayimPage::satirlariCiz()
{
    const QList<QVariantMap> &satirlar = m_state->satirlar;
    m_satirModeli->yenile(satirlar);
    m_satirYigini->setCurrentIndex(satirlar.isEmpty() ? 0 : 1);
    m_satirSayisi->setText(QString::number(satirlar.size()));
}

// A scan's line goes below the others: the rows shown stay as they are.
void TupKimlikKartiSayimPage::satirEkle()
{
    const QList<QVariantMap> &satirlar = m_state->satirlar;
    // Appending is right only if the model is exactly one row behind: with 8 lines in the state
    // and 7 in the model the last is added, while 8 or 5 in the model leads to a full redraw.
    if (satirlar.isEmpty() || m_satirModeli->rowCount() != satirlar.size() - 1) {
        satirlariCiz();
        return;
    }
    m_satirModeli->sonaEkle(satirlar.last());
    // Needed for the first line of a count, when the empty page is still in front.
    m_satirYigini->setCurrentIndex(1);
    m_satirSayisi->setText(QString::number(satirlar.size()));
}

// Closes the page only when the corrections were accepted; otherwise the page stays open with its
// lines.
QCoro::Task<void> TupKimlikKartiSayimPage::sayimOnay()
{
    QPointer<TupKimlikKartiSayimPage> ben(this);
    const bool bitti = co_await m_state->sayimOnay();
    if (ben && bitti)
        kwSayfaKapat(ben);
}
