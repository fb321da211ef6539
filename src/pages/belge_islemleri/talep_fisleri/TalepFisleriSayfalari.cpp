/*
 * Builds three pages over their state objects, the slip list, the editing of one slip and the
 * detail of one line, and registers each under its route name. The data is held in the states; the
 * pages pass taps and typed values to them and redraw from them when degisti arrives. The editing
 * page's rows open the line detail, whose tick button closes it with the edited line as its
 * result. Rows are addressed by their index in the state's satirlar, so a change to that list has
 * to be followed by a redraw.
 */
#include "TalepFisleriSayfalari.h"

#include "KavDeger.h"
#include "KavMetin.h"
#include "KavTarih.h"
#include "KwAdvancedTable.h"
#include "KwAppBar.h"
#include "KwAramaSecenekleri.h"
#include "KwButton.h"
#include "KwDateTime.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwSayiAlani.h"
#include "KwNavigator.h"
#include "KwSearchBar.h"
#include "KwTiklanabilir.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "TalepFisKalemDetayPageState.h"
#include "TalepFisListePageState.h"
#include "TalepFisYonetimPageState.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

using namespace KavDeger;

namespace {

// The key is either a Turkish text, such as "Listele", or a name such as "urun_ekle"; both go
// through the same language lookup.
QString T(const char *s)
{
    return Static::getLangData(L(s));
}

constexpr char16_t artiIkonu = 0xe145;   // add
constexpr char16_t kameraIkonu = 0xe412; // photo_camera
constexpr char16_t listeIkonu = 0xe065;  // checklist
constexpr char16_t filtreIkonu = 0xe152; // filter_list

// A value that cannot be read as a valid date gives an empty text, so the row keeps its place for
// the date and shows nothing there.
QString zaman(const QVariant &v, const char *bicim)
{
    const std::optional<KavTarih> t = KavTarih::oku(v.toString());
    return t && t->gecerli() ? Ortak::formatDatetime(t->zaman, L(bicim)) : QString();
}

// Reshapes a lookup table into the {ID, NAME} pairs handed to the choice boxes; ad names the
// column that becomes NAME. {ID: 3, ADI: "Karşılandı", RENK: …} with ad "ADI" becomes {ID: 3,
// NAME: "Karşılandı"}.
QVariantList secenekler(const QList<QVariantMap> &tablo, const char *ad)
{
    QVariantList l;
    for (const QVariantMap &m : tablo)
        l << QVariantMap { { L("ID"), m.value(L("ID")) }, { L("NAME"), m.value(L(ad)) } };
    return l;
}

} // namespace

TalepFisListePage::TalepFisListePage(QWidget *parent)
    : QWidget(parent)
    , m_state(new TalepFisListePageState(this))
{
    setObjectName(L("talepFisListePage"));
    m_state->baglam = this;
    m_cerceve = new KwListeCercevesi(this, T("Talep fişleri"));
    // The handlers reach the page through this weak pointer and do nothing once the page has been
    // destroyed, which matters for callbacks that are stored outside a connection bound to the
    // page.
    QPointer<TalepFisListePage> ben(this);
    KwListeCercevesi::Cekmece c;
    c.ikon = false;
    QVBoxLayout *cekmece = m_cerceve->cekmeceKur(c);
    // a chosen day counts from its midnight
    KwListeParcalari::tarihAraligiEkle(cekmece, &m_state->tarih1, &m_state->tarih2, true);
    cekmece->addSpacing(8);
    auto *listele = new QPushButton(T("Listele"));
    listele->setObjectName(L("listeleButonu"));
    listele->setFixedHeight(40);
    // The query takes no arguments: the date fields above were given the addresses of the state's
    // tarih1 and tarih2, so the range is read from there.
    connect(listele, &QPushButton::clicked, this, [ben] {
        if (ben)
            ben->m_state->talepFisleriMetod();
    });
    cekmece->addWidget(listele);
    cekmece->addStretch(1);
    m_cerceve->filtreButonu(filtreIkonu, Static::renkGetir());
    m_liste = m_cerceve->listeEkle();
    QToolButton *ekle = m_cerceve->altEylemEkle(L("yeniTalepButonu"), artiIkonu);
    connect(ekle, &QToolButton::clicked, this, [ben] {
        if (ben)
            ben->m_state->talepFisYonetimPage();
    });
    // Connected before the first load is started, so that an answer redraws the list however early
    // it comes. The yenile call in between draws the page from the state as it stands before
    // loading.
    connect(m_state, &TalepFisListePageState::degisti, this, [this] { yenile(); });
    yenile();
    m_state->talepFisleriMetod();
}

// Throws the whole list away and builds it again from the state, so no row widget may be kept by a
// caller across a call.
void TalepFisListePage::yenile()
{
    KwListeCercevesi::temizle(m_liste);
    QPointer<TalepFisListePage> ben(this);
    for (int i = 0; i < m_state->satirlar.size(); ++i) {
        const QVariantMap &m = m_state->satirlar.at(i);
        auto *t = new KwTiklanabilir;
        t->setObjectName(L("talepFisSatiri"));
        auto *tl = new QHBoxLayout(t);
        // A missing or unreadable STATUS becomes -99, which is in no table, so the row gets no
        // button and starts with its text. The click handler keeps the index i, which stays right
        // only because the rows are rebuilt after a change of satirlar.
        if (QWidget *d = m_state->back.durumWidgetGetir(tamsayi(m.value(L("STATUS")), -99), [ben, i] {
                if (ben)
                    ben->m_state->talepDurumGuncelle(i);
            }))
            tl->addWidget(d);
        auto *metin = new QVBoxLayout;
        metin->addWidget(KwListeParcalari::etiket(m.value(L("FICHENO")).toString(), QColor(), 0, true));
        metin->addWidget(KwListeParcalari::etiket(zaman(m.value(L("DATE_")), "dd.MM.yyyy HH:mm")));
        tl->addLayout(metin, 1);
        // m is captured by value: the handler owns a copy of the header row, which stays valid
        // when satirlar is replaced by a later load.
        connect(t, &KwTiklanabilir::tiklandi, this, [ben, m] {
            if (ben)
                ben->m_state->talepFisYonetimPage(m);
        });
        m_liste->addWidget(t);
        KwListeCercevesi::ayracEkle(m_liste);
    }
    // The failure notice goes below whatever rows the state still holds and takes precedence over
    // the empty notice, so a failed load is not shown as a list without slips. Its callback
    // repeats the load.
    if (m_state->yuklemeHatasi)
        KwListeCercevesi::yuklemeHatasiEkle(m_liste, [ben] {
            if (ben)
                ben->m_state->talepFisleriMetod();
        });
    else if (m_state->satirlar.isEmpty())
        KwListeCercevesi::durumEkle(m_liste, KwListeCercevesi::Durum::Bos);
    // Added last on each redraw, after the rows and notices, so that the spare height falls below
    // them.
    m_liste->addStretch(1);
}

// Builds the drawer with the header fields and the approval, then the search bar, the line grid
// and the total bar. The signals are connected before initState begins to load, and the grid's
// columns are complete before the table is created from them.
TalepFisYonetimPage::TalepFisYonetimPage(std::optional<QVariantMap> fis, QWidget *parent)
    : QWidget(parent)
    , m_state(new TalepFisYonetimPageState(std::move(fis), this))
{
    setObjectName(L("talepFisYonetimPage"));
    m_state->baglam = this;
    const QColor tema = Static::renkGetir();
    m_cerceve = new KwListeCercevesi(this, T("Talep fişi yönetimi"));
    QPointer<TalepFisYonetimPage> ben(this);
    QToolButton *kaydet = m_cerceve->baslikCubugu()->metinAksiyonu(T("Kaydet"), L("kaydetButonu"));
    KwListeCercevesi::Cekmece c;
    c.ikon = false;
    QVBoxLayout *cekmece = m_cerceve->cekmeceKur(c);
    const std::pair<const char *, const char *> alanlar[] = { { "FICHENO", "Fiş numarası" },
        { "DOCODE", "Belge numarası" }, { "SPECODE", "Özel kod" }, { "CYPHCODE", "Yetki kodu" } };
    // The key serves three times: to read the first value from baslik, as the field's object name
    // and to write back. The text is set before the connection is made, so opening a slip writes
    // nothing to baslik; after that each keystroke does, and the approval finds the current values
    // there.
    for (const auto &[anahtar, etiketi] : alanlar) {
        auto *e = new QLineEdit(m_state->baslik.value(L(anahtar)).toString());
        e->setObjectName(L(anahtar));
        e->setPlaceholderText(T(etiketi));
        const QString k = L(anahtar);
        connect(e, &QLineEdit::textChanged, this, [this, k](const QString &t) { m_state->baslik.insert(k, t); });
        cekmece->addWidget(KwListeParcalari::etiket(T(etiketi)));
        cekmece->addWidget(e);
    }
    cekmece->addSpacing(8);
    auto *onayla = new QPushButton(T("Onayla"));
    onayla->setObjectName(L("onaylaButonu"));
    onayla->setFixedHeight(40);
    connect(onayla, &QPushButton::clicked, this, [ben] {
        if (ben)
            ben->m_state->fisOnayla();
    });
    cekmece->addWidget(onayla);
    cekmece->addStretch(1);
    // The button in the title bar sends nothing; it only opens the drawer, where the header can be
    // completed and Onayla starts the approval.
    connect(kaydet, &QToolButton::clicked, this, [this] { m_cerceve->cekmeceyiAc(true); });

    KwSearchBar::Ayarlar a;
    // without a document kind; when the company fixes the options the search icon stands there
    a.prefix = KwAramaSecenekleri::dugme(&m_state->aramaParametreleri, [] {});
    a.submitOnSearchIcon = true;
    a.icons = { { KwIkon::ikon(kameraIkonu, tema), tema, L("kamera") } };
    a.onSubmit = [ben](const QString &t) {
        if (ben)
            ben->m_state->stokAra(t);
    };
    // id is the third value of the icon's entry in a.icons, so a new icon needs its own name there
    // and a branch here.
    a.onIconPressed = [ben](const QString &id) {
        if (ben && id == QLatin1String("kamera"))
            ben->m_state->barkodOkut();
    };
    m_arama = m_cerceve->aramaEkle(a, L("aramaAlani"))->alan();
    connect(m_state, &TalepFisYonetimPageState::aramaTemizlensin, m_arama, &QLineEdit::clear);

    auto *ekle = new KwTiklanabilir;
    ekle->setObjectName(L("urunEkleKutusu"));
    auto *el = new QHBoxLayout(ekle);
    auto *ei = new QLabel;
    ei->setPixmap(KwIkon::pixmap(listeIkonu, tema, 24));
    el->addWidget(ei);
    el->addWidget(KwListeParcalari::etiket(T("urun_ekle"), tema));
    el->addStretch(1);
    // Starts the product search with an empty text, independent of what stands in the search
    // field.
    connect(ekle, &KwTiklanabilir::tiklandi, this, [ben] {
        if (ben)
            ben->m_state->stokAra(QString());
    });
    m_cerceve->kolon()->addWidget(ekle);
    KwListeCercevesi::ayracEkle(m_cerceve->kolon());

    auto *govde = new QWidget;
    auto *gl = new QVBoxLayout(govde);
    gl->setContentsMargins(0, 0, 0, 0);
    // The grid's copy of each line carries its place in the list, which the cell taps act on.
    const auto sira = [](const QVariantMap &r) { return int(r.value(L("SATIR_NO")).toLongLong()); };
    // The cell callbacks hold the state weakly: once it is gone, the status and type builders
    // return no widget and the taps do nothing.
    QPointer<TalepFisYonetimPageState> durum(m_state);
    auto durumSutunu = std::make_shared<KwCell>(L("Durum"), L("STATUS"));
    // The badge gets an empty click handler because the change runs through onCellTap below, which
    // receives the row and with it the line's index.
    durumSutunu->cellBuilder = [durum](const QVariantMap &r) -> QWidget * {
        return durum ? durum->back.durumWidgetGetir(tamsayi(r.value(L("STATUS")), -99), [] {}) : nullptr;
    };
    durumSutunu->onCellTap = [durum, sira](const QVariantMap &r) {
        if (durum)
            durum->durumDegistir(sira(r));
    };
    auto turSutunu = std::make_shared<KwCell>(L("Karşılama Türü"), L("MEETTYPE"));
    // A type that is not in the table, such as 1, or a missing one, read as -99, leaves the cell
    // without a badge.
    turSutunu->cellBuilder = [durum](const QVariantMap &r) -> QWidget * {
        const std::optional<QVariantMap> tur
            = durum ? TalepFisleriBack::bul(durum->back.karsilamaTurleri, tamsayi(r.value(L("MEETTYPE")), -99))
                    : std::nullopt;
        if (!tur)
            return nullptr;
        const QColor renk = tur->value(L("RENK")).value<QColor>();
        KwButton::Ayarlar a;
        a.elevated = false;
        a.child = Static::getLangData(tur->value(L("ADI")).toString());
        // Each arg call replaces every occurrence of the lowest remaining marker, so four calls
        // fill both the text colour and the border colour.
        a.style = L("QPushButton{background:white;color:rgba(%1,%2,%3,%4);border:1px solid rgba(%1,%2,%3,%4);"
                    "border-radius:4px;padding:4px 10px;}")
                      .arg(renk.red())
                      .arg(renk.green())
                      .arg(renk.blue())
                      .arg(renk.alpha());
        return new KwButton(a);
    };
    turSutunu->onCellTap = [durum, sira](const QVariantMap &r) {
        if (durum)
            durum->karsilamaTuruDegistir(sira(r));
    };
    // a badge column as wide as its widest badge in the chosen language and the cell's
    // margins: the shared width cuts a longer text at both ends
    const auto rozetGenisligi = [](const KwCellPtr &c, const char *alan, const QList<QVariantMap> &tablo) {
        // Builds one throwaway badge for each table entry, passing a row that holds nothing but
        // the column's own field, and measures it; the unique_ptr deletes it at once. The column's
        // cellBuilder must be set before this runs. A widest badge of 120 gives a column of 136,
        // while one of 70 gives 86 and is raised to 100.
        int en = 0;
        for (const QVariantMap &m : tablo) {
            const std::unique_ptr<QWidget> w(c->cellBuilder({ { L(alan), m.value(L("ID")) } }));
            if (w)
                en = std::max(en, w->sizeHint().width());
        }
        c->width = std::max(100, en + 16);
    };
    rozetGenisligi(durumSutunu, "STATUS", m_state->back.talepDurumlari);
    rozetGenisligi(turSutunu, "MEETTYPE", m_state->back.karsilamaTurleri);
    // The column is bound to no field: its button looks the same on each row, and onCellTap takes
    // the line to delete from SATIR_NO.
    auto silSutunu = std::make_shared<KwCell>(L("Sil"), QString());
    silSutunu->width = 110;
    silSutunu->cellBuilder = [](const QVariantMap &) -> QWidget * {
        KwButton::Ayarlar sa;
        sa.child = T("Sil");
        sa.icon = KwIkon::ikon(KwIkon::sil, Qt::white, 18);
        sa.style = L("QPushButton{background:#F44336;color:white;border:none;border-radius:4px;padding:4px 10px;}");
        return new KwButton(sa);
    };
    silSutunu->onCellTap = [durum, sira](const QVariantMap &r) {
        if (durum)
            durum->detaySil(sira(r));
    };
    // TUTAR_METNI is no field of the record but a text yenile adds to each row, already formatted,
    // hence a plain column and not a money one.
    const KwCells sutunlar { durumSutunu, turSutunu, std::make_shared<KwCell>(L("Ürün"), L("STOCK_NAME")),
        std::make_shared<KwCell>(L("Miktar"), L("AMOUNT"), EnmCellType::money),
        std::make_shared<KwCell>(L("Birim"), L("UNITLINE_NAME")),
        std::make_shared<KwCell>(L("Birim Fiyat"), L("PRICE"), EnmCellType::money),
        std::make_shared<KwCell>(L("Tutar"), L("TUTAR_METNI")), std::make_shared<KwCell>(L("Cari"), L("CLCARD_DEF")),
        std::make_shared<KwCell>(L("Karşılama ambarı"), L("MEET_WAREHOUSE")), silSutunu };
    m_tablo = new KwAdvancedTable(sutunlar, {});
    m_tablo->setObjectName(L("satirTablosu"));
    // Opens the line's detail; the columns with an onCellTap of their own have a separate action
    // for a tap.
    m_tablo->onRowTap = [durum, sira](const QVariantMap &r) {
        if (durum)
            durum->kalemDetay(sira(r));
    };
    gl->addWidget(m_tablo, 1);
    // Takes the table's place while the slip has no lines; yenile shows one of the two, never
    // both. It starts the same empty search as the box above.
    m_bos = new QPushButton(KwIkon::ikon(artiIkonu, QColor(0x03, 0xA9, 0xF4)), T("urun_ekle"));
    m_bos->setObjectName(L("bosUrunEkle"));
    m_bos->setStyleSheet(L("QPushButton{background:white;color:#03A9F4;border:1px solid %1;border-radius:18px;"
                           "padding:8px 16px;}")
                             .arg(tema.name()));
    connect(static_cast<QPushButton *>(m_bos), &QPushButton::clicked, this, [ben] {
        if (ben)
            ben->m_state->stokAra(QString());
    });
    gl->addWidget(m_bos, 0, Qt::AlignCenter);
    auto *alt = new QWidget;
    alt->setStyleSheet(L("background:#EEEEEE"));
    auto *al = new QHBoxLayout(alt);
    al->addWidget(KwListeParcalari::etiket(L("₺"), tema, 25, true));
    m_toplam = KwListeParcalari::etiket(QString(), QColor(), 18, true);
    m_toplam->setObjectName(L("toplamEtiketi"));
    al->addWidget(m_toplam, 1);
    auto *hepsiniSil = KwListeCercevesi::ikonButonu(L("tumunuSilButonu"), KwIkon::sil, QColor(0xB7, 0x1C, 0x1C));
    // -1 is not an index but stands for the whole slip, unlike the delete column, which passes the
    // index of its row.
    connect(hepsiniSil, &QToolButton::clicked, this, [ben] {
        if (ben)
            ben->m_state->detaySil(-1);
    });
    al->addWidget(hepsiniSil);
    gl->addWidget(alt);
    m_cerceve->govdeEkle(govde);

    connect(m_state, &TalepFisYonetimPageState::degisti, this, [this] { yenile(); });
    // The drawer is closed before the page, since the approval is started from inside it.
    connect(m_state, &TalepFisYonetimPageState::kapat, this, [ben] {
        if (!ben)
            return;
        ben->m_cerceve->cekmeceyiAc(false);
        kwSayfaKapat(ben);
    });
    yenile();
    // The returned task is dropped on purpose: a QCoro task starts running at the call and goes on
    // without its handle. Its results reach the page through degisti.
    m_state->initState();
}

// Rebuilds the grid's rows and the total from the state. The rows are copies, so nothing done to
// them in the grid changes satirlar; edits have to go through the state's methods.
void TalepFisYonetimPage::yenile()
{
    const QList<M_TALEP_FIS_HAREKET> &satirlar = m_state->satirlar;
    m_tablo->setVisible(!satirlar.isEmpty());
    m_bos->setVisible(satirlar.isEmpty());
    QList<QVariantMap> l;
    for (int i = 0; i < satirlar.size(); ++i) {
        QVariantMap m = satirlar.at(i).toJson();
        m.insert(L("SATIR_NO"), i);
        // AMOUNT 3 and PRICE 12.5 give the formatted text of 37.5; in this text a missing value of
        // either counts as 0.
        m.insert(L("TUTAR_METNI"),
            Ortak::formatMoney(satirlar.at(i).ondalik(L("AMOUNT")).value_or(0) * satirlar.at(i).ondalik(L("PRICE")).value_or(0)));
        l << m;
    }
    m_tablo->setDataSource(l);
    m_toplam->setText(Ortak::formatMoney(m_state->toplam()));
}

// The state is created in the body and not in the initialiser list because it needs the record
// parsed from satir first. A map that makes fromJson throw is logged, and the page opens on a
// default record.
TalepFisKalemDetayPage::TalepFisKalemDetayPage(QVariantMap satir, QWidget *parent)
    : QWidget(parent)
    , m_state(nullptr)
{
    setObjectName(L("talepFisKalemDetayPage"));
    M_TALEP_FIS_HAREKET h;
    try {
        h = M_TALEP_FIS_HAREKET::fromJson(satir);
    } catch (const std::exception &e) {
        qWarning() << "Talep satırı okunamadı:" << e.what();
    }
    m_state = new TalepFisKalemDetayPageState(h, this);
    m_state->baglam = this;
    auto *dis = new QVBoxLayout(this);
    auto *bar = new KwAppBar(this, T("Talep fişi detay"), KwAppBar::Gorunum::Sade);
    dis->addWidget(bar);
    auto *icerik = new QWidget;
    m_kolon = new QVBoxLayout(icerik);
    dis->addWidget(KwListeCercevesi::kaydirmali(icerik), 1);
    auto *tamam = new QToolButton;
    tamam->setObjectName(L("tamamButonu"));
    tamam->setIcon(KwIkon::ikon(KwIkon::onay, Qt::white, 28));
    tamam->setFixedSize(56, 56);
    tamam->setStyleSheet(L("QToolButton{background:%1;border-radius:28px;}").arg(Static::renkGetir().name()));
    QPointer<TalepFisKalemDetayPage> ben(this);
    // Closes the page with the state's sonuc() as its result, which is how the edited line gets
    // back to the page that opened it.
    connect(tamam, &QToolButton::clicked, this, [ben] {
        if (ben)
            kwSayfaKapat(ben, ben->m_state->sonuc());
    });
    auto *alt = new QHBoxLayout;
    alt->addStretch(1);
    alt->addWidget(tamam);
    dis->addLayout(alt);
    connect(m_state, &TalepFisKalemDetayPageState::degisti, this, [this] { yenile(); });
    // The state is filled before the first drawing because yenile takes its contents from there
    // alone.
    m_state->alanlariDoldur();
    yenile();
}

// Rebuilds every field from the state. s refers into the state and serves this drawing only; the
// callbacks go through ben and so find the state's current line later.
void TalepFisKalemDetayPage::yenile()
{
    KwListeCercevesi::temizle(m_kolon);
    QPointer<TalepFisKalemDetayPage> ben(this);
    const M_TALEP_FIS_HAREKET &s = m_state->satir;
    m_kolon->addWidget(KwListeParcalari::etiket(T("Durum")));
    m_kolon->addWidget(KwListeCercevesi::secimKutusu(secenekler(m_state->back.talepDurumlari, "ADI"),
        s.deger(L("STATUS")), [ben](const QVariant &v) {
            if (ben)
                ben->m_state->durumSec(tamsayi(v));
        }));
    m_kolon->addWidget(KwListeParcalari::etiket(T("Karşılama türü")));
    m_kolon->addWidget(KwListeCercevesi::secimKutusu(secenekler(m_state->back.karsilamaTurleri, "ADI"),
        s.deger(L("MEETTYPE")), [ben](const QVariant &v) {
            if (ben)
                ben->m_state->karsilamaTuruSec(tamsayi(v));
        }));
    m_kolon->addWidget(KwListeParcalari::etiket(T("Karşılama ambarı")));
    QVariantList depolar;
    // A warehouse is chosen by its NR, so NR is put in the place of ID: {NR: 3, NAME: "A"} becomes
    // {ID: 3, NAME: "A"}, and that 3 is what SOURCEINDEX is matched with and depoSec receives.
    for (const QVariantMap &d : m_state->depolar)
        depolar << QVariantMap { { L("ID"), d.value(L("NR")) }, { L("NAME"), d.value(L("NAME")) } };
    m_kolon->addWidget(KwListeCercevesi::secimKutusu(depolar, s.deger(L("SOURCEINDEX")), [ben](const QVariant &v) {
        if (ben)
            ben->m_state->depoSec(tamsayi(v));
    }));
    auto *cari = new QHBoxLayout;
    auto *cb = new QPushButton(
        m_state->cari ? m_state->cari->value(L("DEFINITION_")).toString() : T("Cari seçmek için dokunun"));
    cb->setObjectName(L("cariButonu"));
    cb->setFlat(true);
    connect(cb, &QPushButton::clicked, this, [ben] {
        if (ben)
            ben->m_state->musteriSecModal();
    });
    cari->addWidget(cb, 1);
    // The delete button exists only while a cari is chosen; without one the button beside it shows
    // the prompt instead of a name.
    if (m_state->cari) {
        auto *temizle = KwListeCercevesi::ikonButonu(L("cariTemizle"), KwIkon::sil, QColor(0xB7, 0x1C, 0x1C));
        connect(temizle, &QToolButton::clicked, this, [ben] {
            if (!ben)
                return;
            // The member is reset directly, which emits no degisti, so the page has to redraw
            // itself here.
            ben->m_state->cari.reset();
            ben->yenile();
        });
        cari->addWidget(temizle);
    }
    m_kolon->addLayout(cari);
    KwListeCercevesi::ayracEkle(m_kolon);
    const std::pair<const char *, const char *> alanlar[] = { { "AMOUNT", "Miktar" }, { "PRICE", "Birim fiyat" } };
    for (const auto &[anahtar, etiketi] : alanlar) {
        m_kolon->addWidget(KwListeParcalari::etiket(T(etiketi)));
        // Wrapping the key in a QByteArray compares its text; two plain char pointers would be
        // compared by address. The result is captured by value and decides whether the number goes
        // to miktarYaz or fiyatYaz.
        const bool miktar = QByteArray(anahtar) == "AMOUNT";
        KwSayiAlani::Ayarlar a;
        // A missing AMOUNT or PRICE is shown as 0; it is set before the field is created, and the
        // state is written only through degisti.
        a.deger = s.ondalik(L(anahtar)).value_or(0);
        a.degisti = [ben, miktar](double d) {
            if (!ben)
                return;
            if (miktar)
                ben->m_state->miktarYaz(d);
            else
                ben->m_state->fiyatYaz(d);
        };
        auto *e = new KwSayiAlani(a);
        e->setObjectName(L(anahtar));
        m_kolon->addWidget(e);
    }
    m_kolon->addStretch(1);
}

// The demand-slip pages, opened by their route and by the list.
void talepFisleriSayfalariniKaydet()
{
    SayfaKayitlari::kaydet(L("TalepFisListePage"), [](const QVariantMap &) -> QWidget * { return new TalepFisListePage; });
    // {fis: the listed slip's header row; absent for a new slip}
    SayfaKayitlari::kaydet(L("TalepFisYonetimPage"), [](const QVariantMap &a) -> QWidget * {
        // The presence of the key decides, not its contents: an empty map under "fis" still builds
        // the page with a slip given, and only a missing key makes a new one.
        if (a.contains(L("fis")))
            return new TalepFisYonetimPage(a.value(L("fis")).toMap());
        return new TalepFisYonetimPage;
    });
    // {satir: the line in its record's JSON form}
    SayfaKayitlari::kaydet(L("TalepFisKalemDetayPage"),
        [](const QVariantMap &a) -> QWidget * { return new TalepFisKalemDetayPage(a.value(L("satir")).toMap()); });
}
