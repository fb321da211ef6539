/*
 * Searches cylinder cards on the server, has them judged against the movement types, and shows the
 * outcome in a grouped table. The state loads the types once and then the cards; each submitted
 * search asks for the cards again with the same types. A new result is stored in kartlar and
 * announced with degisti, upon which the page replaces the table's data. Both sides use QPointer
 * guards, since an answer or a tap may come after the object has gone.
 */
#include "TupSonDurumKontrolPage.h"

#include "BllSbtTupHareket.h"
#include "KavDil.h"
#include "KavHttp.h"
#include "KavMetin.h"
#include "KwAdvancedTable.h"
#include "KwListeCercevesi.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "TupKimlikKartiBack.h"

#include <QLabel>
#include <QPointer>

// The order matters: the judging in tupListesiMetod() reads hareketTurleri, so the types must be
// there before the first cards arrive.
QCoro::Task<void> TupSonDurumKontrolPageState::init()
{
    satirHareketTurleriMetod();
    co_await tupListesiMetod();
}

void TupSonDurumKontrolPageState::satirHareketTurleriMetod()
{
    // every type: a card whose type fell beyond one page would be reported wrongly
    hareketTurleri = BllSbtTupHareket().getAll({}, std::nullopt, false);
}

QCoro::Task<void> TupSonDurumKontrolPageState::tupListesiMetod()
{
    QPointer<TupSonDurumKontrolPageState> ben(this);
    KavHttp http;
    KavHttp::Form form;
    // The form takes the search text as it is now; typing during the request changes only the next
    // one.
    form.insert(L("aranan"), aramaMetni);
    HttpPostSecenekleri s;
    s.showLoading = true;
    const IslemSonucu c = co_await http.httpPost(L("/TupKimlikKarti/SonHareketleriIleTupKimlikKarti"), form, s);
    // The state may be destroyed during the wait, so no member may be touched before this test.
    if (!ben)
        co_return;
    const auto satirlar = TupKimlikKartiBack::satirlar(c);
    if (!satirlar)
        co_return;
    kartlar = m_back.sonDurumKontrol(*satirlar, hareketTurleri);
    Q_EMIT degisti();
}

// Names "A" and "B" give "1.A" and "2.B" on two lines. A card without movements gives an empty
// text, and the loop itself sets no limit of two.
QString TupSonDurumKontrolPage::hareketMetni(const QVariantMap &kart)
{
    QStringList l;
    const QVariantList h = kart.value(L("SON_HAREKETLER")).toList();
    for (int i = 0; i < h.size(); ++i)
        l << QString::number(i + 1) + L(".") + h.at(i).toMap().value(L("HAREKET_ADI")).toString();
    return l.join(QLatin1Char('\n'));
}

TupSonDurumKontrolPage::TupSonDurumKontrolPage(QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_unique<TupSonDurumKontrolPageState>())
{
    setObjectName(L("tupSonDurumKontrolPage"));
    auto *cerceve = new KwListeCercevesi(this, dil("Tüp son durum kontrol"));
    cerceve->baslikCubugu()->hide();
    QPointer<TupSonDurumKontrolPage> ben(this);
    KwSearchBar::Ayarlar sa;
    sa.asCard = true;
    // Typing only remembers the text; the server is asked on submit, which stores its text first
    // because tupListesiMetod() reads it from the state.
    sa.onChanged = [ben](QString t) {
        if (ben)
            ben->m_state->aramaMetni = t;
    };
    sa.onSubmit = [ben](QString t) {
        if (!ben)
            return;
        ben->m_state->aramaMetni = t;
        ben->m_state->tupListesiMetod();
    };
    cerceve->aramaEkle(sa, L("aramaAlani"));

    m_sutunlar << std::make_shared<KwCell>(L("Seri No"), L("SERI_NO"));
    auto stok = std::make_shared<KwCell>(L("Tüp Stok"), L("TUP_STOK_ADI"));
    stok->groupBy = true;
    CustomGroupWidget g;
    // The rows of a group are positions in the table's data source, so the first one is looked up
    // there for the heading. A group without rows falls back to its key.
    g.builder = [ben](const GroupItemModel &gr) -> QString {
        if (!ben || gr.rows.isEmpty())
            return gr.key;
        return ben->m_tablo->dataSource().value(gr.rows.first()).value(L("TUP_STOK_ADI")).toString();
    };
    stok->customGroupWidget = g;
    m_sutunlar << stok << std::make_shared<KwCell>(L("Seri No Ürt."), L("SERI_NO_URETICI"))
               << std::make_shared<KwCell>(L("Son Durum Müş."), L("SON_DURUM_MUSTERI"))
               << std::make_shared<KwCell>(L("Son Hareket"), L("HAREKET_DURUM_ADI"))
               << std::make_shared<KwCell>(L("Tüp Sahibi"), L("TUP_SAHIBI"))
               << std::make_shared<KwCell>(L("Son Durum Depo"), L("SON_DURUM_DEPO"));
    auto hareket = std::make_shared<KwCell>(L("Hareket kontrol (son 2 hareket)"), L("SON_HAREKETLER"));
    hareket->width = 220;
    hareket->cellBuilder = [](const QVariantMap &satir) -> QWidget * {
        auto *e = new QLabel(hareketMetni(satir));
        e->setStyleSheet(L("color: red; font-weight: bold;"));
        return e;
    };
    m_sutunlar << hareket;

    m_tablo = new KwAdvancedTable(m_sutunlar, {});
    m_tablo->setObjectName(L("sonDurumTablosu"));
    // The whole row travels to the detail page as its card, not just an id.
    m_tablo->onRowTap = [ben](const QVariantMap &satir) {
        if (!ben)
            return;
        SayfaKayitlari::ac(ben, L("TupKimlikKartiDetayPage"), { { L("kart"), satir }, { L("ilkSekme"), 0 } });
    };
    cerceve->govdeEkle(m_tablo);
    // Connected before init(), and after the table exists: init() runs at once up to its first
    // wait, and yenile() uses m_tablo without a check.
    connect(m_state.get(), &TupSonDurumKontrolPageState::degisti, this, &TupSonDurumKontrolPage::yenile);
    m_state->init();
}

TupSonDurumKontrolPage::~TupSonDurumKontrolPage() = default;

void TupSonDurumKontrolPage::yenile()
{
    m_tablo->setDataSource(Ortak::makeModifiableResults(m_state->kartlar));
}
