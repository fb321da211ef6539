/*
 * Builds a monthly totals screen, wires its inputs to a shared state and loads it once on opening.
 * Edits only write to the state; a run starts from the search bar, the drawer's check, its search
 * button or the error bar's retry, and these all go through init(). A good run passes rows from
 * the state to the grid and the total to the footer label, while a failed one leaves both as they
 * were. The state is shared so that a run still waiting for the service can outlive the page.
 */
#include "RaporHizmetGelirGiderV2Page.h"

#include "KavMetin.h"
#include "KavTarih.h"
#include "KwAdvancedTable.h"
#include "KwDateTime.h"
#include "KwDropdownButtonFormField.h"
#include "KwIkon.h"
#include "KwInputField.h"
#include "KwSearchBar.h"
#include "Ortak.h"
#include "RaporCercevesi.h"
#include "Static.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The literals hold Turkish letters, so they are read as UTF-8 before the language lookup.
QString D(const char *s)
{
    return Static::getLangData(QString::fromUtf8(s));
}

constexpr char16_t kodIkonu = 0xe86f; // code
constexpr char16_t kamyonIkonu = 0xe558; // local shipping

QString toplamMetni(double toplam)
{
    return D("Toplam: ") + Ortak::formatMoney(QVariant(toplam));
}

} // namespace

RaporHizmetGelirGiderV2Page::RaporHizmetGelirGiderV2Page(int tur, QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_shared<RaporHizmetGelirGiderV2PageState>(tur))
{
    setObjectName(L("raporHizmetGelirGiderV2Page"));
    // Both lists are read first: the warehouse dropdown below is built from depolar, and the first
    // run looks up salesman names in the other.
    m_state->depolariOku();
    m_state->satisElemanlariOku();
    m_cerceve = std::make_unique<RaporCercevesi>(this, Static::getLangData(m_state->getTitle()), m_state->sutunlar());
    m_toplam = new QLabel(toplamMetni(0));
    m_toplam->setObjectName(L("genelToplam"));
    QFont f = m_toplam->font();
    f.setBold(true);
    m_toplam->setFont(f);
    tablo()->footerWidget = m_toplam;

    QPointer<RaporHizmetGelirGiderV2Page> ben(this);
    // The submitted text is ignored because the textChanged handler has already put it in the
    // state. The QPointer makes a late call after the page's end do nothing.
    m_arama = m_cerceve->aramaEkle([ben](const QString &) {
        if (ben)
            ben->init();
    });
    QObject::connect(m_arama->alan(), &QLineEdit::textChanged, this, [this](const QString &m) { aramaDegisti(m); });

    QVBoxLayout *k = m_cerceve->cekmeceEkle([ben] {
        if (ben)
            ben->init();
    });
    const QColor renk = palette().color(QPalette::Text);
    {
        KwInputField::Ayarlar a;
        a.labeltext = D("Aranacak kelimeyi giriniz.");
        a.fieldIcon = KwIkon::ikon(KwIkon::ara, renk);
        a.onChange = [this](const QString &m) { aramaDegisti(m); };
        m_cekmeceArama = new KwInputField(a);
        m_cekmeceArama->setObjectName(L("cekmeceArama"));
        k->addWidget(m_cekmeceArama);
    }
    {
        KwDropdownButtonFormField::Ayarlar a;
        a.dataItemValue = L("NR");
        a.dataItemText = L("NAME");
        a.labelText = D("Depo");
        a.prefixIcon = KwIkon::ikon(kamyonIkonu, renk);
        // The dropdown shows NAME and reports NR as text, which depoSecildi turns back into a
        // number.
        auto *depo = new KwDropdownButtonFormField(
            m_state->depoNr, m_state->depolar, [this](const QString &nr) { depoSecildi(nr); }, a);
        depo->setObjectName(L("depoSecimi"));
        k->addWidget(depo);
    }
    const auto kod = [this, k, renk](const char *baslik, const char *anahtar, const char *ad) {
        KwInputField::Ayarlar a;
        a.labeltext = D(baslik);
        a.fieldIcon = KwIkon::ikon(kodIkonu, renk);
        a.value = m_state->filtre.value(L(anahtar)).toString();
        const auto durum = m_state;
        const QString alan = L(anahtar);
        // Runs long after this helper has returned, so it holds its own copies of the key and the
        // state pointer instead of references to locals.
        a.onChange = [durum, alan](const QString &m) { durum->filtre.insert(alan, m); };
        auto *w = new KwInputField(a);
        w->setObjectName(QLatin1String(ad));
        k->addWidget(w);
    };
    kod("Malzeme özel kodu", "itemSpecode", "malzemeOzelKodu");
    kod("Fiş özel kodu", "fisSpecode", "fisOzelKodu");
    const auto tarih = [this, k](const char *baslik, const char *anahtar, const char *ad) {
        KwDateTime::Ayarlar a;
        // The filter keeps dates as service text; one that cannot be read back leaves the picker
        // without a starting value.
        if (const auto t = KavTarih::oku(m_state->filtre.value(L(anahtar)).toString()))
            a.value = t->zaman.date();
        a.title = new QLabel(D(baslik));
        const auto durum = m_state;
        const QString alan = L(anahtar);
        // An entry that is not a whole date keeps the date before it.
        a.onChanged = [durum, alan](const QVariant &v) {
            if (v.typeId() == QMetaType::QDate && v.toDate().isValid())
                durum->filtre.insert(alan, KavTarih::servisMetni(v.toDate().startOfDay()));
        };
        auto *w = new KwDateTime(a);
        w->setObjectName(QLatin1String(ad));
        k->addWidget(w);
    };
    tarih("Başlangıç Tarihi", "tarih1", "baslangicTarihi");
    KwListeCercevesi::ayracEkle(k);
    tarih("Bitiş Tarihi", "tarih2", "bitisTarihi");
    auto *ara = new QPushButton(D("ayar_ara"));
    ara->setObjectName(L("araButonu"));
    ara->setFixedHeight(40);
    // With the page as context object the connection ends with it, so a plain this is enough here.
    QObject::connect(ara, &QPushButton::clicked, this, [this] {
        m_cerceve->cerceve()->cekmeceyiAc(false);
        // Not waited for: the drawer is already closed.
        init();
    });
    k->addWidget(ara);
    // Comes last because a run touches the frame, both search fields and the total label.
    init();
}

// Defined here, where RaporCercevesi is a complete type, as the unique_ptr needs to delete it.
RaporHizmetGelirGiderV2Page::~RaporHizmetGelirGiderV2Page() = default;

KwAdvancedTable *RaporHizmetGelirGiderV2Page::tablo() const
{
    return m_cerceve->tablo();
}

void RaporHizmetGelirGiderV2Page::aramaDegisti(const QString &metin)
{
    // Typing "ab" in the bar stores it, skips the bar and sets the drawer's field; any echo of
    // that finds both fields equal and stops. Skipping the field being typed in also keeps its
    // cursor, which setText would move to the end.
    m_state->aranan = metin;
    // The search bar and the drawer's field edit the same text.
    if (m_arama && m_arama->alan()->text() != metin)
        m_arama->alan()->setText(metin);
    if (m_cekmeceArama && m_cekmeceArama->satir()->text() != metin)
        m_cekmeceArama->satir()->setText(metin);
}

void RaporHizmetGelirGiderV2Page::depoSecildi(const QString &nr)
{
    bool sayi = false;
    const qint64 n = nr.toLongLong(&sayi);
    // Text that is not a number keeps the previous warehouse; "-1" selects the entry for all. The
    // choice takes effect with the next run.
    if (sayi)
        m_state->depoNr = n;
}

QCoro::Task<void> RaporHizmetGelirGiderV2Page::init()
{
    QPointer<RaporHizmetGelirGiderV2Page> ben(this);
    // Keeps the state alive across the wait: its coroutine works on the state's members even if
    // the page is deleted meanwhile.
    const auto durum = m_state;
    // The task starts at once and copies the search text into the filter before it first suspends.
    // Clearing the fields ahead of this call would send an empty search.
    QCoro::Task<bool> sorgu = durum->init();
    // The run took the text; the field is cleared at once.
    aramaDegisti(QString());
    const bool oldu = co_await std::move(sorgu);
    // The page may have been closed during the wait, so no member may be used before this check.
    if (!ben)
        co_return;
    m_cerceve->yuklemeSonucu(oldu, [ben] {
        if (ben)
            ben->init();
    }, durum->hataNedeni);
    if (!oldu)
        co_return;
    // Must come before the next two lines: it writes the warehouse names into satirlar and works
    // out genelToplam.
    durum->ambarBilgisiGetir();
    tablo()->setDataSource(durum->satirlar);
    m_toplam->setText(toplamMetni(durum->genelToplam));
}
