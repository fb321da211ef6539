/*
 * Holds the search text, the period and the fetched rows, and asks the ERP service for slips of
 * the listed kinds. New rows and picked dates are announced with degisti, on which the page
 * redraws. Picking a date does not fetch: the new period counts from the next
 * logoStokFisListesiMetod. The static helpers give the table its columns, turn a kind code into
 * its name and read the permission to create slips.
 */
#include "DigerMalzemeFisleriListesiPageState.h"

#include "KavJson.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "Yetki.h"

#include <QLabel>
#include <QPointer>

// bitis copies baslangic, which works because baslangic is declared first in the class and so is
// initialised first.
DigerMalzemeFisleriListesiPageState::DigerMalzemeFisleriListesiPageState(QObject *parent)
    : QObject(parent)
    , baslangic(QDateTime::currentDateTime())
    , bitis(baslangic)
{
    for (const QVariant &v : Static::digerMalzemeFisleriTrCodeListesi())
        m_trKodlari << v.toMap().value(QStringLiteral("ID")).toInt();
}

QCoro::Task<void> DigerMalzemeFisleriListesiPageState::logoStokFisListesiMetod()
{
    QPointer<DigerMalzemeFisleriListesiPageState> ben(this);
    // Each call takes the next number. If call 1 is still waiting when call 2 starts, m_istek is
    // 2, so the answer to call 1 finds 1 != 2 and is dropped.
    const int no = ++m_istek;
    QList<QVariantMap> satirlar = co_await m_back.erpStokFisListesi(aranan, baslangic, bitis, m_trKodlari);
    // a slower earlier answer must not replace a later one
    if (!ben || no != m_istek)
        co_return;
    m_satirlar = std::move(satirlar);
    Q_EMIT degisti();
}

void DigerMalzemeFisleriListesiPageState::baslangicSec(const QDate &gun)
{
    if (!gun.isValid())
        return;
    // The picked day starts at midnight, which replaces the time of opening that the value held at
    // first.
    baslangic = QDateTime(gun, QTime(0, 0));
    Q_EMIT degisti();
}

void DigerMalzemeFisleriListesiPageState::bitisSec(const QDate &gun)
{
    if (!gun.isValid())
        return;
    bitis = QDateTime(gun, QTime(0, 0));
    Q_EMIT degisti();
}

// The row is taken by value, so the coroutine keeps its own copy while the detail page is open,
// even if a fetch replaces the rows.
QCoro::Task<void> DigerMalzemeFisleriListesiPageState::satirAc(QWidget *context, QVariantMap satir)
{
    QVariantMap a;
    a.insert(QStringLiteral("belgeTuru"), 0);
    a.insert(QStringLiteral("satir"), satir);
    a.insert(QStringLiteral("onayModu"), false);
    a.insert(QStringLiteral("teslimModu"), false);
    co_await SayfaKayitlari::modalAc(context, QStringLiteral("BelgeDetayOnlinePage"), a);
}

QCoro::Task<void> DigerMalzemeFisleriListesiPageState::yeniFis(QWidget *context)
{
    // the new slip shows after the next "Filtre", not on return
    co_await SayfaKayitlari::ac(context, QStringLiteral("DigerMalzemeFisleriPage"));
}

QString DigerMalzemeFisleriListesiPageState::turAdi(const QVariant &trCode)
{
    if (!KavJson::sayiMi(trCode))
        return QString();
    // Compared as numbers, so a code matches its ID whether either of them is stored as a whole
    // number or as a double.
    const double kod = trCode.toDouble();
    for (const QVariant &v : Static::digerMalzemeFisleriTrCodeListesi()) {
        const QVariantMap m = v.toMap();
        if (m.value(QStringLiteral("ID")).toDouble() == kod)
            return m.value(QStringLiteral("ADI")).toString();
    }
    return QString();
}

bool DigerMalzemeFisleriListesiPageState::fisOlusturabilir()
{
    // A level missing on the way reads as an empty map, so the result is an invalid value and the
    // permission counts as not given.
    const QVariant v = Yetki()
                           .kayitliBelge()
                           .value(QStringLiteral("YETKI_ROOT"))
                           .toMap()
                           .value(QStringLiteral("URETIM_YETKI"))
                           .toMap()
                           .value(QStringLiteral("MALZEME_FISI_OLUSTURABILSIN"));
    return KavJson::sayiMi(v) && v.toDouble() == 1;
}

KwCells DigerMalzemeFisleriListesiPageState::sutunlar()
{
    KwCells c;
    auto tarih = std::make_shared<KwCell>(Static::getLangData(QStringLiteral("Tarih")), QStringLiteral("DATE_"), EnmCellType::dateTime);
    tarih->format = QStringLiteral("dd.MM.yyyy");
    tarih->width = 130;
    c << tarih;
    auto no = std::make_shared<KwCell>(Static::getLangData(QStringLiteral("Fiş Numarası")), QStringLiteral("FICHENO"));
    no->width = 150;
    c << no;
    auto tutar = std::make_shared<KwCell>(Static::getLangData(QStringLiteral("Tutar")), QStringLiteral("NETTOTAL"), EnmCellType::money);
    tutar->width = 120;
    c << tutar;
    auto tur = std::make_shared<KwCell>(Static::getLangData(QStringLiteral("Tür")), QStringLiteral("TRCODE"));
    tur->minWidth = 150;
    // The row carries just the numeric code; the label shows its name, or stays blank for a code
    // outside the list.
    tur->cellBuilder = [](const QVariantMap &satir) -> QWidget * {
        return new QLabel(turAdi(satir.value(QStringLiteral("TRCODE"))));
    };
    c << tur;
    return c;
}
