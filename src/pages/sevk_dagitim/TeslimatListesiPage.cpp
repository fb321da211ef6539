/*
 * Lists the delivery lines still waiting and lets the user act on one of them. The page builds its
 * columns and starts the load; a click on a row then leads either to the action menu or straight
 * to the dispatch note, as chosen when the page was made. The product delivery page sits in front
 * of this list: it asks for an order in a modal and yields the list for that order. The methods
 * are coroutines that can outlive their page, so those that need the page or its state after a
 * wait hold it through QPointer.
 */
#include "TeslimatListesiPage.h"

#include "BllCariKart.h"
#include "DagitimEmriDetaylarPage.h"
#include "DagitimEmriPage.h"
#include "DagitimYardim.h"
#include "KavDeger.h"
#include "KavTarih.h"
#include "KwAdvancedTable.h"
#include "KwAppBar.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwNavigator.h"
#include "KwTema.h"
#include "KwUI.h"
#include "MusteriDagilimiPage.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "belge_detay_online/BelgeDetayOnlineBack.h"
#include "musteri_detay/MusteriDetayBack.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <qcoro/qcorotimer.h>

using namespace DagitimYardim;

TeslimatListesiPageState::TeslimatListesiPageState(qint64 dagitimEmriID, QObject *parent)
    : DagitimListeState(parent)
    , m_emirID(dagitimEmriID)
{
}

// The order ID travels as text; -1 asks for the lines of every order. The base list sends this
// form to the address given by yol().
KavHttp::Form TeslimatListesiPageState::form() const
{
    return { { L("aranan"), aranan }, { L("dagitimEmriID"), QString::number(m_emirID) }, { L("durum"), L("1") } };
}

QString TeslimatListesiPageState::grupBasligi(const QVariantMap &ilk)
{
    // A missing or unreadable date leaves this fallback, so the heading then shows 1 January 1970.
    // A readable one is turned to local time first, which can move a late UTC evening to the next
    // day.
    QDateTime tarih = QDateTime(QDate(1970, 1, 1), QTime(0, 0));
    if (const auto t = KavTarih::oku(metinHali(ilk.value(L("BASLIK_TARIH")))))
        tarih = t->zaman.toLocalTime();
    return metinHali(ilk.value(L("BASLIK_ACIKLAMA"))) + L(" - ") + Ortak::tarihGoster(tarih)
        + L(" - ") + metinHali(ilk.value(L("BASLIK_FIS_NO")));
}

QCoro::Task<void> TeslimatListesiPageState::belgeDetayMetod(QWidget *context, QVariantMap satir)
{
    QPointer<TeslimatListesiPageState> ben(this);
    QPointer<QWidget> baglam(context);
    BelgeDetayOnlineBack back;
    const IslemSonucu s = co_await back.erpStokFisGetirIDSonucu(KavDeger::tamsayi(satir.value(L("IRSALIYE_ID"))));
    if (!ben)
        co_return;
    // Two conditions must hold: result code 1 and a map as payload. A success code with any other
    // payload is treated as a failed read, because the page opened below needs the header as its
    // row.
    if (s.Sonuc != 1 || s.SonucJSON.typeId() != QMetaType::QVariantMap) {
        co_await DagitimBack::okumaHatasiGoster(baglam, s);
        co_return;
    }
    const QVariantMap a { { L("belgeTuru"), 3 }, { L("satir"), s.SonucJSON.toMap() }, { L("onayModu"), false },
        { L("teslimModu"), false } };
    co_await SayfaKayitlari::ac(baglam, L("BelgeDetayOnlinePage"), a);
}

QCoro::Task<void> TeslimatListesiPageState::teslimEtMetod(QWidget *context, QVariantMap satir)
{
    // Both pointers are taken before the modal opens: the state or the widget may be gone when it
    // closes, and then no reload is started.
    QPointer<TeslimatListesiPageState> ben(this);
    QPointer<QWidget> baglam(context);
    KwDialogs d;
    co_await d.showPageInModal(context, new DagitimEmriDetayYonetimPage(satir));
    if (ben)
        co_await teslimatListesiGetir(baglam);
}

QCoro::Task<void> TeslimatListesiPageState::konumaGit(QVariantMap satir)
{
    // A line without a usable CARI_ID searches for -1. Where several cards come back, the first
    // one is used.
    const QList<QVariantMap> kartlar
        = BllCariKart().getAll({ { L("LOGICALREF"), KavDeger::tamsayi(satir.value(L("CARI_ID")), -1) } }, 1);
    // a customer without a local card is an empty card: no position, no address
    const QVariantMap cari = kartlar.isEmpty() ? QVariantMap() : kartlar.first();
    // This object lives in the coroutine's frame, so it stays valid until the awaited call has
    // ended.
    MusteriDetayBack detay;
    co_await detay.konumaGit(MusteriDetayBack::cariKoordinatGetir(cari), cari);
}

QCoro::Task<void> TeslimatListesiPageState::islemMenu(QWidget *context, QVariantMap satir)
{
    QPointer<TeslimatListesiPageState> ben(this);
    QPointer<QWidget> baglam(context);
    auto menu = std::make_shared<KwDialogs>();
    // The buttons hold the menu weakly and so do not prolong its life; the strong reference stays
    // in this coroutine until the menu's own task ends.
    std::weak_ptr<KwDialogs> zayif = menu;
    auto *detay = new QWidget;
    auto *k = new QVBoxLayout(detay);
    k->setContentsMargins(0, 0, 0, 0);
    k->addWidget(DagitimListePage::menuButonu(
        L("yazdirButonu"), dil("Yazdır"), KwIkon::glifKodu(L("print")), KwTema::mavi(), [zayif] {
            if (auto m = zayif.lock())
                m->islemMenuKapat();
        }));
    k->addWidget(DagitimListePage::menuButonu(
        L("konumaGitButonu"), dil("Konuma Git"), KwIkon::glifKodu(L("map")), KwTema::yesil(), [ben, satir, zayif] {
            if (auto m = zayif.lock())
                m->islemMenuKapat();
            // the map opens after the menu has closed, without being waited for
            if (ben)
                ben->konumaGit(satir);
        }));
    k->addWidget(DagitimListePage::menuButonu(L("teslimEtButonu"), dil("Teslim Et"), KwIkon::glifKodu(L("description")),
        KwTema::turuncu(), [ben, baglam, satir, zayif] {
            if (!ben)
                return;
            // The lambda is a coroutine and its closure is gone as soon as the call returns, so
            // everything needed after a wait is passed as a parameter, which the coroutine's frame
            // keeps. The locked pointer also keeps the menu object alive until the editor has
            // closed, and only then is the menu closed.
            [](QPointer<TeslimatListesiPageState> s, QPointer<QWidget> b, QVariantMap r,
                std::shared_ptr<KwDialogs> m) -> QCoro::Task<void> {
                co_await s->teslimEtMetod(b, r);
                if (m)
                    m->islemMenuKapat();
            }(ben, baglam, satir, zayif.lock());
        }));
    // Only the info action is handled, and it opens the dispatch note. The parameters are passed
    // for the same reason as in the delivery button: captures would not survive the first wait.
    const auto eylem = [ben, baglam, satir, zayif](enmIslemMenu a) {
        if (a != enmIslemMenu::bilgi || !ben)
            return;
        [](QPointer<TeslimatListesiPageState> s, QPointer<QWidget> b, QVariantMap r,
            std::shared_ptr<KwDialogs> m) -> QCoro::Task<void> {
            co_await s->belgeDetayMetod(b, r);
            if (m)
                m->islemMenuKapat();
        }(ben, baglam, satir, zayif.lock());
    };
    co_await menu->islemMenu(metinHali(satir.value(L("CARI_ADI"))), detay, true,
        eylem, false);
}

// Grouping is the reverse of the menu flag: with the menu the lines are listed flat, without it
// they are grouped under their slip heading. The parameter is used here because the base class is
// built before m_islemMenusu is set.
TeslimatListesiPage::TeslimatListesiPage(bool islemMenusu, qint64 dagitimEmriID, QWidget *parent)
    : DagitimListePage(dil("TeslimatListesiPage"), sutunlar(!islemMenusu), EnmSayfaTip::standart,
          new TeslimatListesiPageState(dagitimEmriID), false, parent)
    , m_islemMenusu(islemMenusu)
{
    setObjectName(L("teslimatListesiPage"));
    QPointer<KwAdvancedTable> tablo(m_tablo);
    for (const KwCellPtr &c : std::as_const(m_sutunlar)) {
        if (c->dataField != L("BASLIK_ACIKLAMA"))
            continue;
        // The group gives row indexes into the table's data. With 3 rows loaded, index 3 is
        // already past the end and gives an empty heading, as does a table that no longer exists.
        // The cell is a shared pointer, so this changes the column itself and not a copy.
        c->customGroupWidget = CustomGroupWidget { [tablo](const GroupItemModel &g) -> QString {
            if (!tablo || g.rows.isEmpty() || g.rows.first() >= tablo->dataSource().size())
                return QString();
            return TeslimatListesiPageState::grupBasligi(tablo->dataSource().at(g.rows.first()));
        } };
    }
    // Started last, so the group heading is in place before any line arrives.
    state()->teslimatListesiGetir(this);
}

KwCells TeslimatListesiPage::sutunlar(bool grupla)
{
    auto baslik = std::make_shared<KwCell>(L("Fiş Açıklama"), L("BASLIK_ACIKLAMA"));
    baslik->groupBy = grupla;
    return { std::make_shared<KwCell>(L("Cari"), L("CARI_ADI")),
        DagitimYardim::tarihSutunu(L("İrsaliye Tarihi"), L("IRSALIYE_TARIHI")),
        std::make_shared<KwCell>(L("İrsaliye Numarası"), L("IRSALIYE_NO")),
        std::make_shared<KwCell>(L("Satıcı"), L("SATIS_ELEMANI")), std::make_shared<KwCell>(L("Ambar"), L("DEPO_ADI")),
        std::make_shared<KwCell>(L("Adres"), L("CARI_ADRES1")), std::make_shared<KwCell>(L("Telefon"), L("CARI_TELEFON")),
        baslik };
}

void TeslimatListesiPage::satirAc(const QVariantMap &satir)
{
    if (m_islemMenusu)
        state()->islemMenu(this, satir);
    else
        state()->belgeDetayMetod(this, satir);
}

QCoro::Task<QWidget *> UrunTeslimatPageState::dagitimEmriSec(QWidget *context)
{
    QPointer<UrunTeslimatPageState> ben(this);
    QPointer<QWidget> baglam(context);
    QTimer bekleme;
    bekleme.setSingleShot(true);
    // The call begins inside the page's constructor; this wait gives control back so that the page
    // is complete before the modal opens over it. The timer has to be running before it is
    // awaited, since an inactive one counts as finished at once.
    bekleme.start(UrunToplamaPageState::secimGecikmesiMs);
    co_await bekleme;
    if (!ben)
        co_return nullptr;
    KwDialogs d;
    const QVariant secilen
        = co_await d.showPageInModal(baglam, new DagitimEmriPage(EnmSayfaTip::tekliSecim), false);
    if (!ben)
        co_return nullptr;
    // Closing the modal without a choice leaves m_emir as it was. At first that is ID -1, so the
    // list then covers the waiting lines of all orders.
    if (secilen.typeId() == QMetaType::QVariantMap)
        m_emir = secilen.toMap();
    co_return new TeslimatListesiPage(true, KavDeger::tamsayi(m_emir.value(L("ID")), -1));
}

UrunTeslimatPage::UrunTeslimatPage(QWidget *parent)
    : QWidget(parent)
    , m_state(new UrunTeslimatPageState(this))
{
    setObjectName(L("urunTeslimatPage"));
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);
    // the way back while the order is asked for; the list brings its own title bar
    m_bar = new KwAppBar(this, dil("UrunTeslimatPage"), KwAppBar::Gorunum::Sade);
    kolon->addWidget(m_bar);
    KwUI ui;
    // The content is built by a task that ends only after the order has been asked for; the
    // stretch of 1 gives it the height left under the bar.
    kolon->addWidget(ui.getFutureBuilderContent(listeyiGetir()), 1);
}

QCoro::Task<QWidget *> UrunTeslimatPage::listeyiGetir()
{
    QPointer<UrunTeslimatPage> ben(this);
    // The state is a child of this page and goes with it, in which case the result is null and the
    // bar must not be touched.
    QWidget *liste = co_await m_state->dagitimEmriSec(this);
    if (ben)
        m_bar->hide();
    co_return liste;
}
