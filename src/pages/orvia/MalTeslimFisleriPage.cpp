/*
 * Lists the delivery slips of one day, opens a slip's cylinders and prints it. The state object
 * runs the requests as coroutines and keeps the day, search text and rows; when these change it
 * emits degisti, and the list page rebuilds its rows from that state. Clicks start the coroutines
 * without waiting for them, so the code checks a QPointer after a wait before touching the object
 * again. The detail page is built only once its rows have arrived, and turns them into order lines
 * when the cylinder list is opened.
 */
#include "MalTeslimFisleriPage.h"

#include "BllDepo.h"
#include "BllSbtTupHareket.h"
#include "BllTupKimlikKarti.h"
#include "BllYazici.h"
#include "KavDeger.h"
#include "KavDil.h"
#include "KavJson.h"
#include "KavMetin.h"
#include "KavTarih.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwSearchBar.h"
#include "KwTiklanabilir.h"
#include "LINE_DETAILS.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using KavDeger::tamsayi;

namespace {

constexpr char16_t fisIkonu = 0xe8b0;    // receipt
constexpr char16_t yaziciIkonu = 0xe8ad; // print
constexpr char16_t listeIkonu = 0xe896;  // list
constexpr char16_t tupIkonu = 0xe3e7;
constexpr char16_t bilgiIkonu = 0xe88e;

QLabel *etiket(const QString &metin, bool kalin = false)
{
    auto *l = new QLabel(metin);
    // Names and titles come from data, so plain text keeps markup characters in them from being
    // rendered.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    if (kalin) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

QVariantMap ilkSatir(const QVariantMap &fis)
{
    // A slip without lines yields an empty map here, so callers can read fields from the result
    // without checking first; the warehouse lookups then fall back to -1.
    return fis.value(L("DETAYLAR")).toList().value(0).toMap();
}

std::optional<QVariantList> liste(const IslemSonucu &c)
{
    // a request that never reached the service keeps what is shown
    if (c.kod() == 99)
        return std::nullopt;
    // Any other code counts as an answer: a result that holds no list becomes an empty one, which
    // clears the shown slips instead of marking a failed load.
    return c.SonucJSON.toList();
}

} // namespace

MalTeslimFisleriPageState::MalTeslimFisleriPageState(bool transferler, QObject *parent)
    : QObject(parent)
    , sadeceTransferler(transferler)
{
}

QCoro::Task<void> MalTeslimFisleriPageState::initState()
{
    gun = QDate::currentDate();
    // The warehouses are read before the first wait, so their names are ready when the transfer
    // rows are described.
    getDepolar();
    co_await malTeslimFisleriMetod();
}

void MalTeslimFisleriPageState::getDepolar()
{
    depolar = BllDepo().getAll({}, std::nullopt, false);
}

QString MalTeslimFisleriPageState::getDepoAdi(qint64 nr) const
{
    for (const QVariantMap &d : depolar)
        if (KavJson::sayiMi(d.value(L("NR"))) && d.value(L("NR")).toLongLong() == nr)
            return d.value(L("NAME")).toString();
    return QString();
}

QString MalTeslimFisleriPageState::aciklama(const QVariantMap &fis) const
{
    // Code 25 marks a transfer, whose warehouses are taken from the first line only. With source 1
    // named "A" and a target that is not found, the text is "A -> ".
    if (tamsayi(fis.value(L("TRCODE"))) == 25) {
        const QVariantMap ilk = ilkSatir(fis);
        return getDepoAdi(tamsayi(ilk.value(L("SOURCEINDEX")), -1)) + L(" -> ")
            + getDepoAdi(tamsayi(ilk.value(L("DESTINDEX")), -1));
    }
    return fis.value(L("CARIUNVAN")).toString();
}

QString MalTeslimFisleriPageState::tarihMetni(const QVariantMap &fis, const QString &bicim)
{
    if (fis.value(L("DETAYLAR")).toList().isEmpty())
        return QString();
    // A date that cannot be read gives an empty text, the same as a slip without lines.
    const std::optional<KavTarih> t = KavTarih::oku(ilkSatir(fis).value(L("CAPIBLOCK_CREADEDDATE")).toString());
    return t ? Ortak::formatDatetime(t->zaman, bicim) : QString();
}

QCoro::Task<void> MalTeslimFisleriPageState::malTeslimFisleriMetod()
{
    QPointer<MalTeslimFisleriPageState> ben(this);
    const QString g = gun.toString(L("yyyy-MM-dd"));
    // Both ends of the date range are the same day, and the transfer-only page differs from the
    // full one just by the islemTuru value sent.
    const KavHttp::Form form { { L("aranan"), aramaMetni }, { L("islemTuru"), sadeceTransferler ? L("2") : L("-1") },
        { L("tarih1"), g }, { L("tarih2"), g } };
    const IslemSonucu c = co_await m_http.httpPost(L("/OrviaBelge/MalTeslimFisleriFisBazli"), form);
    // The page may have been closed while the request ran, taking this object with it; no member
    // may be used before this test.
    if (!ben)
        co_return;
    const std::optional<QVariantList> satirlar = liste(c);
    // On failure only the flag changes and the old rows stay; a later successful load clears the
    // flag and replaces them.
    yuklemeHatasi = !satirlar;
    if (satirlar) {
        fisler.clear();
        for (const QVariant &v : *satirlar) {
            const QVariantMap f = v.toMap();
            // DOCODE is the key for the detail and print requests, so a row without it could be
            // neither opened nor printed and is left out.
            if (!f.value(L("DOCODE")).toString().isEmpty())
                fisler << f;
        }
    }
    // Sent after a failure too, since the page has to show the error and its retry.
    Q_EMIT degisti();
}

QCoro::Task<std::optional<QVariantList>> MalTeslimFisleriPageState::getDetaylar(QString docode)
{
    const KavHttp::Form form { { L("docode"), docode } };
    const IslemSonucu c
        = co_await m_http.httpPost(L("/OrviaBelge/MalTeslimFisDetaylariFisBazliMusteriGirisCikis"), form);
    co_return liste(c);
}

QCoro::Task<std::optional<QVariantList>> MalTeslimFisleriPageState::getYazdirilacakDetaylar(QString docode)
{
    const KavHttp::Form form { { L("docode"), docode } };
    const IslemSonucu c = co_await m_http.httpPost(L("/OrviaBelge/MalTeslimFisiWithFisDetay"), form);
    co_return liste(c);
}

QCoro::Task<void> MalTeslimFisleriPageState::detaylarPage(QVariantMap fis)
{
    QPointer<MalTeslimFisleriPageState> ben(this);
    // The detail page cannot look up warehouses and takes its title from this field, so the text
    // is put into this copy of the slip before it is handed over.
    fis.insert(L("ACIKLAMA"), aciklama(fis));
    const std::optional<QVariantList> d = co_await getDetaylar(fis.value(L("DOCODE")).toString());
    if (!ben || !d)
        co_return;
    co_await m_dialogs.showPageInModal(baglam, new MalTeslimFisDetayPage(fis, *d));
}

QCoro::Task<void> MalTeslimFisleriPageState::yazdirmaIslemleri(QVariantMap fis)
{
    QPointer<MalTeslimFisleriPageState> ben(this);
    MalTeslimFisiEkBilgiler ek;
    ek.cariRef = -1;
    const QString docode = fis.value(L("DOCODE")).toString();
    // Two different sets of rows go to the printer: these details and the order lines fetched
    // next. Both are loaded before the user is asked for a document type, so a failed request ends
    // the job without a question.
    const std::optional<QVariantList> detaylar = co_await getDetaylar(docode);
    if (!ben || !detaylar)
        co_return;
    const std::optional<QVariantList> satirlar = co_await getYazdirilacakDetaylar(docode);
    if (!ben || !satirlar)
        co_return;
    if (!fis.value(L("DETAYLAR")).toList().isEmpty()) {
        const QVariantMap ilk = ilkSatir(fis);
        ek.fisNo = ilk.value(L("FICHENO")).toString();
        if (tamsayi(fis.value(L("TRCODE"))) == 25) {
            ek.cikisAmbari = getDepoAdi(tamsayi(ilk.value(L("SOURCEINDEX")), -1));
            ek.girisAmbari = getDepoAdi(tamsayi(ilk.value(L("DESTINDEX")), -1));
        }
    }
    const QVariantList secenekler { QVariantMap { { L("ID"), 102 }, { L("NAME"), dil("Mal teslim fişi") } },
        QVariantMap { { L("ID"), 103 }, { L("NAME"), dil("Adr") } } };
    const int islem = co_await m_dialogs.showRadioAlert(baglam, dil("Yazdırılacak belge türünü seçiniz."), secenekler, 0);
    // The answer is the ID of the chosen option; anything but the two offered, such as a dismissed
    // dialog, prints nothing.
    if (!ben || (islem != 102 && islem != 103))
        co_return;
    QList<M_ORDER_LINE> okunan;
    for (const QVariant &v : *satirlar)
        okunan << M_ORDER_LINE::fromJson(v.toMap());
    // the print is not waited for
    if (yazdirici)
        yazdirici(ek, okunan, *detaylar, islem);
    else
        BllYazici().mtmYazdir(ek, okunan, *detaylar, islem);
}

QCoro::Task<void> MalTeslimFisleriPageState::tarihSec()
{
    QPointer<MalTeslimFisleriPageState> ben(this);
    const std::optional<QDate> t = co_await m_dialogs.dateTimePicker(baglam);
    // Leaving the picker without a valid date keeps the current day and sends no request.
    if (!ben || !t || !t->isValid())
        co_return;
    gun = *t;
    // Emitted before the load so that the button shows the new day at once; the old rows remain
    // until the answer arrives.
    Q_EMIT degisti();
    co_await malTeslimFisleriMetod();
}

MalTeslimFisleriPage::MalTeslimFisleriPage(bool sadeceTransferler, QWidget *parent)
    : QWidget(parent)
    , m_state(new MalTeslimFisleriPageState(sadeceTransferler, this))
{
    setObjectName(L("malTeslimFisleriPage"));
    m_state->baglam = this;
    auto *cerceve = new KwListeCercevesi(this, dil("Mal teslim fişleri"));
    QPointer<MalTeslimFisleriPage> ben(this);
    m_gun = new QPushButton;
    m_gun->setObjectName(L("gunButonu"));
    m_gun->setFlat(true);
    m_gun->setStyleSheet(L("font-weight:bold;color:%1;").arg(Static::renkGetir().name()));
    connect(m_gun, &QPushButton::clicked, this, [ben] {
        if (ben)
            ben->m_state->tarihSec();
    });
    KwSearchBar::Ayarlar a;
    a.suffix = m_gun;
    // Typing only stores the text and sends nothing. A later load, whether by submit, a new date
    // or a retry, uses what was stored.
    a.onChanged = [ben](QString t) {
        if (ben)
            ben->m_state->aramaMetni = t;
    };
    a.onSubmit = [ben](QString t) {
        if (!ben)
            return;
        ben->m_state->aramaMetni = t;
        ben->m_state->malTeslimFisleriMetod();
    };
    cerceve->aramaEkle(a, L("aramaAlani"));
    m_liste = cerceve->listeEkle();
    // Queued, so the rebuild runs from the event loop after the current handler has returned, and
    // not inside the click of a row it is about to remove.
    connect(m_state, &MalTeslimFisleriPageState::degisti, this, [this] { yenile(); }, Qt::QueuedConnection);
    // Runs up to its first wait before returning, so the day and the warehouses are set when
    // yenile() draws the page. Until the answer comes, that first drawing shows the empty state.
    m_state->initState();
    yenile();
}

void MalTeslimFisleriPage::yenile()
{
    m_gun->setText(m_state->gun.toString(L("dd.MM.yyyy")));
    KwListeCercevesi::temizle(m_liste);
    QPointer<MalTeslimFisleriPage> ben(this);
    // Taken by reference, so the description is also written back into the state's own slip.
    for (QVariantMap &f : m_state->fisler) {
        f.insert(L("ACIKLAMA"), m_state->aciklama(f));
        // The click handlers capture this copy, so a reload that replaces the state's list cannot
        // change the slip they act on.
        const QVariantMap fis = f;
        auto *t = new KwTiklanabilir;
        t->setObjectName(L("fisSatiri"));
        auto *l = new QHBoxLayout(t);
        auto *ikon = new QLabel;
        ikon->setPixmap(KwIkon::pixmap(fisIkonu, QColor(0x21, 0x96, 0xF3), 22));
        l->addWidget(ikon);
        auto *k = new QVBoxLayout;
        k->addWidget(etiket(fis.value(L("ACIKLAMA")).toString(), true));
        k->addWidget(etiket(MalTeslimFisleriPageState::tarihMetni(fis) + L("\n") + fis.value(L("DOCODE")).toString()));
        l->addLayout(k, 1);
        auto *yazdir = KwListeCercevesi::ikonButonu(L("yazdirButonu"), yaziciIkonu, Static::renkGetir());
        connect(yazdir, &QToolButton::clicked, this, [ben, fis] {
            if (ben)
                ben->m_state->yazdirmaIslemleri(fis);
        });
        l->addWidget(yazdir);
        connect(t, &KwTiklanabilir::tiklandi, this, [ben, fis] {
            if (ben)
                ben->m_state->detaylarPage(fis);
        });
        m_liste->addWidget(t);
        KwListeCercevesi::ayracEkle(m_liste);
    }
    // The error and its retry go below the last good rows. The empty notice is left for the case
    // without a failure, so a failed first load does not look like a day without slips.
    if (m_state->yuklemeHatasi)
        KwListeCercevesi::yuklemeHatasiEkle(m_liste, [ben] {
            if (ben)
                ben->m_state->malTeslimFisleriMetod();
        });
    else if (m_state->fisler.isEmpty())
        KwListeCercevesi::durumEkle(m_liste, KwListeCercevesi::Durum::Bos);
    m_liste->addStretch(1);
}

MalTeslimFisDetayPage::MalTeslimFisDetayPage(QVariantMap fis, QVariantList detaySatirlari, QWidget *parent)
    : QWidget(parent)
    , m_fis(std::move(fis))
    , m_detaylar(std::move(detaySatirlari))
{
    setObjectName(L("malTeslimFisDetayPage"));
    auto *cerceve = new KwListeCercevesi(this, m_fis.value(L("ACIKLAMA")).toString());
    QVBoxLayout *l = cerceve->listeEkle();
    QPointer<MalTeslimFisDetayPage> ben(this);
    auto kutu = [l](const QString &baslik, const QString &deger, const QString &ad) {
        auto *w = new QWidget;
        w->setObjectName(ad);
        auto *k = new QVBoxLayout(w);
        k->addWidget(etiket(baslik, true));
        k->addWidget(etiket(deger));
        l->addWidget(w);
    };
    kutu(dil("Fiş No"), m_fis.value(L("DOCODE")).toString(), L("fisNoKutusu"));
    // The date comes from the first line, so a slip without lines gets no date tile at all rather
    // than a blank one.
    if (!m_fis.value(L("DETAYLAR")).toList().isEmpty())
        kutu(dil("Tarih"), MalTeslimFisleriPageState::tarihMetni(m_fis, Ortak::tarihDeseni(true)), L("tarihKutusu"));
    kutu(dil("Aciklama"), m_fis.value(L("ACIKLAMA")).toString(), L("aciklamaKutusu"));

    auto *bas = new QWidget;
    bas->setStyleSheet(L("background:#FF9800;color:white;"));
    auto *bl = new QHBoxLayout(bas);
    auto *bi = new QLabel;
    bi->setPixmap(KwIkon::pixmap(listeIkonu, Qt::white, 20));
    bl->addWidget(bi);
    bl->addWidget(etiket(dil("Detaylar"), true), 1);
    l->addWidget(bas);

    for (const QVariant &v : std::as_const(m_detaylar)) {
        const QVariantMap d = v.toMap();
        auto *t = new KwTiklanabilir;
        t->setObjectName(L("detaySatiri"));
        auto *tk = new QVBoxLayout(t);
        auto *r = new QHBoxLayout;
        auto *ikon = new QLabel;
        ikon->setPixmap(KwIkon::pixmap(tupIkonu, QColor(0xFF, 0x57, 0x22), 16));
        r->addWidget(ikon);
        auto *k = new QVBoxLayout;
        k->addWidget(etiket(d.value(L("TUP_STOK_ADI")).toString(), true));
        k->addWidget(etiket(dil("Seri No : ") + d.value(L("TUP_EK_BARKOD")).toString() + dil("  |  Barkod : ")
            + d.value(L("TUP_SERI")).toString() + L("  |  ") + d.value(L("HAREKET_ADI")).toString()));
        r->addLayout(k, 1);
        r->addWidget(etiket(d.value(L("SON_GIRIS_GAZ_MIKTAR")).toString()));
        tk->addLayout(r);
        // A cylinder can have several gas movements; they are listed indented beneath it, inside
        // the same clickable row.
        for (const QString &g : gazSatirlari(d)) {
            QLabel *gl = etiket(g);
            gl->setContentsMargins(32, 0, 0, 0);
            tk->addWidget(gl);
        }
        connect(t, &KwTiklanabilir::tiklandi, this, [ben, d] {
            if (ben)
                ben->detayTikla(d);
        });
        l->addWidget(t);
        KwListeCercevesi::ayracEkle(l);
    }
    auto *son = new KwTiklanabilir;
    son->setObjectName(L("kalemSayisi"));
    auto *sl = new QHBoxLayout(son);
    auto *si = new QLabel;
    si->setPixmap(KwIkon::pixmap(bilgiIkonu, Static::renkGetir(), 20));
    sl->addWidget(si);
    sl->addWidget(etiket(dil("Kalem Sayısı : ") + QString::number(m_detaylar.size())), 1);
    // The count row doubles as the way into the cylinder list.
    connect(son, &KwTiklanabilir::tiklandi, this, [ben] {
        if (ben)
            ben->tupKimlikKartiEklenenPage();
    });
    l->addWidget(son);
    l->addStretch(1);
}

QStringList MalTeslimFisDetayPage::gazSatirlari(const QVariantMap &detay)
{
    QStringList l;
    const QVariant json = KavJson::parse(detay.value(L("GAZ_HAREKET_JSON")).toString().toUtf8());
    // A value that is not a list gives no lines, so such a cylinder is shown without gas rows.
    for (const QVariant &v : json.toList()) {
        const QVariantMap g = v.toMap();
        l << L("->  (") + Ortak::formatMoney(g.value(L("AMOUNT"))) + L("  ") + g.value(L("UNIT_NAME")).toString()
                + L(") ") + g.value(L("IS_DEFINITION")).toString();
    }
    return l;
}

QList<QVariantMap> MalTeslimFisDetayPage::tupSatirlari(const QVariantList &detaylar)
{
    QList<QVariantMap> l;
    const BllSbtTupHareket hareketler;
    for (const QVariant &v : detaylar) {
        QVariantMap d = v.toMap();
        // Only a row tied to a cylinder card is marked as a cylinder; one without a positive id
        // keeps whatever SPECODE it had.
        if (tamsayi(d.value(L("TUP_KIMLIK_KART_ID"))) > 0)
            d.insert(L("SPECODE"), L("TUP"));
        // The service's cylinder fields are copied to the names the order line uses, and must be
        // in place before fromJson reads the map.
        d.insert(L("STOCK_NAME"), d.value(L("TUP_STOK_ADI")));
        d.insert(L("STOCKREF"), d.value(L("TUP_STOK_ID")));
        // One lookup per row by its movement state. When no type is found the map is empty and the
        // row keeps its own short code, icon and class, if it has them.
        const QVariantMap h = hareketler.getAll({ { L("ID"), d.value(L("HAREKET_DURUM_ID")) } }, 1).value(0);
        if (!h.isEmpty()) {
            d.insert(L("TH_KISA_KOD"), h.value(L("KISA_KOD")));
            d.insert(L("TH_FA_ICON"), h.value(L("FA_ICON")));
            d.insert(L("TH_CSS_CLASS"), h.value(L("CSS_CLASS")));
        }
        // Passing through M_ORDER_LINE gives the rows that model's own output form in place of the
        // service's.
        l << M_ORDER_LINE::fromJson(d).toJson();
    }
    return l;
}

QCoro::Task<void> MalTeslimFisDetayPage::tupKimlikKartiEklenenPage()
{
    QVariantList satirlar;
    // The maps are added one by one because the page arguments travel in a QVariantMap, which
    // needs a QVariantList here.
    for (const QVariantMap &s : tupSatirlari(m_detaylar))
        satirlar << s;
    const QVariantMap a { { L("satirlar"), satirlar } };
    co_await SayfaKayitlari::modalAc(this, L("TupKalemleriEklenenPage"), a);
}

QCoro::Task<void> MalTeslimFisDetayPage::detayTikla(QVariantMap detay)
{
    // A cylinder without this serial does nothing when clicked.
    if (KavDeger::bos(detay.value(L("TUP_SERI_NO_URETICI"))))
        co_return;
    TupAramaFiltresi f;
    f.tkkID = tamsayi(detay.value(L("TUP_KIMLIK_KART_ID")), -1);
    // The search runs only with a positive id: a missing one becomes -1, skips it and leaves the
    // card empty, and then no page opens.
    const QVariantMap kart = f.tkkID > 0 ? BllTupKimlikKarti().tupKimlikKartiAra(QString(), f).value(0) : QVariantMap();
    if (kart.isEmpty())
        co_return;
    const QVariantMap a { { L("kart"), kart }, { L("ilkSekme"), 0 } };
    co_await SayfaKayitlari::ac(this, L("TupKimlikKartiDetayPage"), a);
}
