/*
 * Shows customer totals for sales or purchases, with a drawer holding a search field and two
 * dates. The fields write straight into the filter map of the shared state, and the drawer's
 * callback runs the query that reads it. Both the opening query and later ones pass through
 * sonucuGoster, which waits for the result, reports it to the frame and fills the grid on success.
 * The opening query starts last, when the frame and the drawer are in place.
 */
#include "CariAlimSatimRaporPage.h"

#include "KavMetin.h"
#include "KavTarih.h"
#include "KwAdvancedTable.h"
#include "KwDateTime.h"
#include "KwIkon.h"
#include "KwInputField.h"
#include "RaporCercevesi.h"
#include "Static.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

QString D(const char *s)
{
    return Static::getLangData(QString::fromUtf8(s));
}

KwCells sutunlar()
{
    const auto s = [](const char *baslik, const char *alan, EnmCellType t = EnmCellType::string) {
        return std::make_shared<KwCell>(L(baslik), L(alan), t);
    };
    return { s("Kodu", "CLCARD_CODE"), s("Cari", "CLCARD_DEFINITION_"), s("Özel Kodu", "CLCARD_SPECODE"),
        s("Yetki Kodu", "CLCARD_CYPHCODE"), s("Tutarı", "TOTAL", EnmCellType::money) };
}

} // namespace

CariAlimSatimRaporPage::CariAlimSatimRaporPage(int tur, QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_shared<CariAlimSatimRaporPageState>(tur))
{
    setObjectName(L("cariAlimSatimRaporPage"));
    const QString baslik = (m_state->satisMi() ? D("Cari Satış") : D("Cari Alım")) + D(" Durumları");
    m_cerceve = std::make_unique<RaporCercevesi>(this, baslik, sutunlar());
    QPointer<CariAlimSatimRaporPage> ben(this);
    QVBoxLayout *k = m_cerceve->cekmeceEkle([ben] {
        if (ben)
            ben->cariRaporuGetir();
    });
    {
        KwInputField::Ayarlar a;
        a.hintText = D("Cari Kodu, Unvan vs");
        a.maxLength = 123;
        a.value = m_state->filtre.value(L("aranan")).toString();
        a.fieldIcon = KwIkon::ikon(KwIkon::ara, palette().color(QPalette::Text));
        // Capturing the shared state instead of the page keeps the filter map valid whenever the
        // field calls back.
        const auto durum = m_state;
        // Kept for the next query: typing alone runs nothing.
        a.onChange = [durum](const QString &m) { durum->filtre.insert(QStringLiteral("aranan"), m); };
        auto *w = new KwInputField(a);
        w->setObjectName(L("cariArama"));
        k->addWidget(w);
    }
    const auto tarih = [this, k](const char *baslik, const char *anahtar, const char *ad) {
        KwListeCercevesi::ayracEkle(k);
        KwDateTime::Ayarlar a;
        // The filter stores dates as text, so the text is parsed for the field; if it cannot be
        // read, the field starts without a value from here.
        if (const auto t = KavTarih::oku(m_state->filtre.value(L(anahtar)).toString()))
            a.value = t->zaman.date();
        a.title = new QLabel(D(baslik));
        const auto durum = m_state;
        // The key is copied into a string that the callback owns and uses later as the name of the
        // filter entry.
        const QString alan = L(anahtar);
        a.onChanged = [durum, alan](const QVariant &v) {
            // An invalid date or another type leaves the old filter entry in place. A valid one is
            // written back in the service's text form, at the start of its day.
            if (v.typeId() == QMetaType::QDate && v.toDate().isValid())
                durum->filtre.insert(alan, KavTarih::servisMetni(v.toDate().startOfDay()));
        };
        auto *w = new KwDateTime(a);
        w->setObjectName(QLatin1String(ad));
        k->addWidget(w);
    };
    tarih("Başlangıç Tarihi", "tarih1", "baslangicTarihi");
    tarih("Bitiş Tarihi", "tarih2", "bitisTarihi");
    KwListeCercevesi::ayracEkle(k);
    init();
}

CariAlimSatimRaporPage::~CariAlimSatimRaporPage() = default;

KwAdvancedTable *CariAlimSatimRaporPage::tablo() const
{
    return m_cerceve->tablo();
}

QCoro::Task<void> CariAlimSatimRaporPage::init()
{
    // The state's task is created here and handed on, so the opening query shares its outcome
    // handling with the later ones.
    co_await sonucuGoster(m_state->init());
}

QCoro::Task<void> CariAlimSatimRaporPage::cariRaporuGetir()
{
    co_await sonucuGoster(m_state->cariRaporuGetir());
}

// Taken by value so that the coroutine owns the task through its wait; a reference could outlive
// the caller's temporary.
QCoro::Task<void> CariAlimSatimRaporPage::sonucuGoster(QCoro::Task<bool> sorgu)
{
    QPointer<CariAlimSatimRaporPage> ben(this);
    // The query runs inside the state object, which this copy keeps alive if the page goes away
    // first.
    const auto durum = m_state;
    // Awaiting consumes the task, so it is moved in and can't be awaited a second time.
    const bool oldu = co_await std::move(sorgu);
    if (!ben)
        co_return;
    m_cerceve->yuklemeSonucu(oldu, [ben] {
        // A finished task can't run again, so each retry makes a new one. It calls cariRaporuGetir
        // even when the failed query came from init.
        if (ben)
            ben->sonucuGoster(ben->m_state->cariRaporuGetir());
    }, durum->hataNedeni);
    // On failure the grid keeps its earlier rows.
    if (!oldu)
        co_return;
    tablo()->setDataSource(durum->satirlar);
}
