/*
 * Shows filling batches in a grouped table, with a search box, a filter drawer, and analysis and
 * print actions on the group headers. The inputs write into the state's filtre map, and init()
 * sends the whole map's values to the service. The answer is kept twice: kayitlar holds the full
 * batch records, satirlar the rows for the table. A group header knows only its batch number, so
 * its colour and actions look the full record up again through grupluDolumGetir().
 */
#include "DolumRaporlariPage.h"

#include "BllYazici.h"
#include "KavDeger.h"
#include "KavDil.h"
#include "KavMetin.h"
#include "KwAdvancedTable.h"
#include "KwDateTime.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwSearchBar.h"
#include "Ortak.h"
#include "RaporCercevesi.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// Both ends of the range start at the present moment, so the first load asks for today. The keys
// set here are the ones init() and the page's inputs use.
DolumRaporlariPageState::DolumRaporlariPageState(QObject *parent)
    : QObject(parent)
{
    const QDateTime simdi = QDateTime::currentDateTime();
    filtre = { { L("aranan"), QString() }, { L("dolumNumarasi"), QString() }, { L("tarih1"), simdi },
        { L("tarih2"), simdi } };
}

// A result without a value leaves the table and records as they were. Otherwise a batch
// contributes the first of its movements: three batches with 4, 0 and 2 movements give two rows,
// while kayitlar keeps all three.
QCoro::Task<void> DolumRaporlariPageState::init()
{
    QPointer<DolumRaporlariPageState> ben(this);
    const std::optional<QList<QVariantMap>> l = co_await m_dolum.getDolumRaporlari(filtre.value(L("aranan")).toString(),
        filtre.value(L("tarih1")).toDateTime(), filtre.value(L("tarih2")).toDateTime(),
        filtre.value(L("dolumNumarasi")).toString());
    if (!ben || !l)
        co_return;
    kayitlar = *l;
    satirlar.clear();
    for (const QVariantMap &k : std::as_const(kayitlar)) {
        // a batch without a filled cylinder has no row to show
        const QVariantList h = k.value(L("DOLUM_HAREKETLERI")).toList();
        if (!h.isEmpty())
            satirlar << h.first().toMap();
    }
    Q_EMIT degisti();
}

// Compares the header's key, taken from DOLUM_PARTI_NO of a row, with PARTI_NO inside DOLUM_ISLEM,
// so both must hold the same text. The first match wins, and it is returned as a copy that stays
// valid when a reload replaces kayitlar.
std::optional<QVariantMap> DolumRaporlariPageState::grupluDolumGetir(const QString &partiNo) const
{
    for (const QVariantMap &k : kayitlar)
        if (k.value(L("DOLUM_ISLEM")).toMap().value(L("PARTI_NO")).toString() == partiNo)
            return k;
    return std::nullopt;
}

// A record without the key reads as an empty list and so counts as not analysed.
bool DolumRaporlariPageState::analizVar(const QVariantMap &kayit)
{
    return !kayit.value(L("DOLUM_ANALIZ_DEGERLERI")).toList().isEmpty();
}

void DolumRaporlariPageState::yazdir(const QVariantMap &kayit)
{
    BllYazici::dolumYazdir(kayit);
    KwDialogs::snackBar(dil("Bilgi"), dil("Belge yazdırılıyor.."), 1000, QColor(0x4C, 0xAF, 0x50));
}

QCoro::Task<void> DolumRaporlariPageState::analizAc(QVariantMap kayit)
{
    QPointer<DolumRaporlariPageState> ben(this);
    const QVariantMap a { { L("dolumRaporu"), kayit } };
    co_await SayfaKayitlari::ac(baglam, L("DolumGazAnalizPage"), a);
    if (!ben)
        co_return;
    // Reloads after the analysis page closes, because the header colour depends on the values now
    // stored with the batch.
    co_await init();
}

DolumRaporlariPage::DolumRaporlariPage(QWidget *parent)
    : QWidget(parent)
    , m_state(new DolumRaporlariPageState(this))
{
    setObjectName(L("dolumRaporlariPage"));
    m_state->baglam = this;
    QPointer<DolumRaporlariPage> ben(this);
    KwCells sutunlar;
    auto tarih = std::make_shared<KwCell>(L("İşlem Tarihi"), L("ISLEM_TARIHI"), EnmCellType::dateTime);
    tarih->format = Ortak::tarihDeseni();
    auto parti = std::make_shared<KwCell>(L("Dolum Parti No"), L("DOLUM_PARTI_NO"));
    parti->groupBy = true;
    CustomGroupWidget g;
    g.builder = [](const GroupItemModel &m) { return m.key; };
    // the state outlives the grid's rows while the page is taken down: no cast of a dying page
    QPointer<DolumRaporlariPageState> durum(m_state);
    // Looks the batch up at each call instead of holding a record, so the colour follows a reload.
    // It must be set before the actions below, which copy it for the battery icon.
    g.color = [durum](const GroupItemModel &m) -> std::optional<QColor> {
        if (!durum)
            return std::nullopt;
        const auto k = durum->grupluDolumGetir(m.key);
        // grey until the batch has its analysis, blue after
        return k && DolumRaporlariPageState::analizVar(*k) ? QColor(0x21, 0x96, 0xF3) : QColor(Qt::gray);
    };
    // the battery shows the batch's analysis state as its title does; the print is green
    g.actions = { GroupAction { dil("Analiz"),
                      [ben](const GroupItemModel &m) {
                          if (!ben)
                              return;
                          if (const auto k = ben->m_state->grupluDolumGetir(m.key))
                              ben->m_state->analizAc(*k);
                      },
                      L("battery_full"), g.color },
        GroupAction { dil("Yazdır"),
            [ben](const GroupItemModel &m) {
                if (!ben)
                    return;
                if (const auto k = ben->m_state->grupluDolumGetir(m.key))
                    ben->m_state->yazdir(*k);
            },
            L("print"), [](const GroupItemModel &) -> std::optional<QColor> { return QColor(0x4C, 0xAF, 0x50); } } };
    // Assigned last because it copies g; a later change to g would not reach the column.
    parti->customGroupWidget = g;
    sutunlar << tarih << parti << std::make_shared<KwCell>(L("Tüp Stok Adı"), L("TUP_STOK_ADI"))
             << std::make_shared<KwCell>(L("Seri No"), L("TUP_SERI_NO_URETICI"))
             << std::make_shared<KwCell>(L("Tüp Sahibi"), L("TUP_SAHIBI_UNVAN"));
    m_cerceve = std::make_unique<RaporCercevesi>(this, dil("Dolum Raporları"), sutunlar);
    KwSearchBar *arama = m_cerceve->aramaEkle([ben](QString t) {
        if (!ben)
            return;
        // The search loads at once and sends the drawer's values too, even those entered but not
        // yet confirmed there.
        ben->m_state->filtre.insert(L("aranan"), t);
        ben->m_state->init();
    });
    Q_UNUSED(arama);
    QVBoxLayout *c = m_cerceve->cekmeceEkle(
        [ben] {
            if (ben)
                ben->m_state->init();
        },
        dil("Filter"));
    DolumRaporlariPageState *s = m_state;
    // Typing here changes only filtre; the table follows at the next load.
    c->addWidget(drawerTextFormField(QString(), [s](QString t) { s->filtre.insert(L("dolumNumarasi"), t); }));
    for (const auto &[baslik, anahtar] : { std::pair { "Başlangıç Tarihi", "tarih1" }, { "Bitiş Tarihi", "tarih2" } }) {
        KwDateTime::Ayarlar a;
        a.value = s->filtre.value(L(anahtar)).toDateTime().date();
        a.title = new QLabel(dil(baslik));
        const QString k = L(anahtar);
        a.onChanged = [s, k](QVariant v) {
            // Values of another type are ignored, so the last good date stays in the filter.
            if (v.typeId() != QMetaType::QDate)
                return;
            const QDateTime eski = s->filtre.value(k).toDateTime();
            // Replaces the day and keeps the time: with the page opened at 14:30, picking 3 May
            // gives 3 May 14:30.
            s->filtre.insert(k, QDateTime(v.toDate(), eski.time()));
        };
        auto *alan = new KwDateTime(a);
        alan->setObjectName(k);
        c->addWidget(alan);
    }
    c->addStretch(1);
    connect(m_state, &DolumRaporlariPageState::degisti, this, [ben] {
        if (ben)
            ben->tablo()->setDataSource(ben->m_state->satirlar);
    });
    // Comes last, as the load may emit before it returns and the listener needs both the
    // connection and the table in place.
    m_state->init();
}

// Defined here, where RaporCercevesi is a complete type, as the unique_ptr member needs that to
// delete it.
DolumRaporlariPage::~DolumRaporlariPage() = default;

// Usable only once the constructor has created m_cerceve, which is dereferenced without a test.
KwAdvancedTable *DolumRaporlariPage::tablo() const
{
    return m_cerceve->tablo();
}

QLineEdit *DolumRaporlariPage::drawerTextFormField(const QString &deger, std::function<void(QString)> degisti)
{
    auto *e = new QLineEdit(deger);
    e->setObjectName(L("dolumNumarasi"));
    e->setFrame(false);
    e->setPlaceholderText(dil("Dolum Numarası"));
    e->addAction(KwIkon::ikon(KwIkon::ara, Qt::gray), QLineEdit::LeadingPosition);
    // textEdited fires for the user's typing but not for setText(), so filling the field from code
    // does not write to the filter. The callback is copied into the closure because the parameter
    // ends with this call, and calling an empty one would throw.
    connect(e, &QLineEdit::textEdited, this, [degisti](const QString &t) {
        if (degisti)
            degisti(t);
    });
    return e;
}
