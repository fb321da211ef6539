/*
 * Condenses a customer's statement into one line per transaction code and shows the lines in a
 * read-only table that ends with a grand total. The static calculation makes one pass over the
 * rows, and the constructor puts its result into the table. This happens once, so a later change
 * in the shared statement does not reach a page that is already open.
 */
#include "MusteriHesapOzeti.h"

#include "KwAppBar.h"
#include "KwListeCercevesi.h"
#include "Ortak.h"
#include "Static.h"
#include "musteri_raporlar/MusteriRaporOrtak.h"

#include <QHash>
#include <QHeaderView>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

using R = MusteriRaporOrtak;

MusteriHesapOzeti::Ozet MusteriHesapOzeti::ozetHesapla(const QList<QVariantMap> &extreListesi)
{
    Ozet o;
    // Maps a code to its index in satirlar. An index stays right while the list grows, whereas a
    // pointer to an element could dangle after an append.
    QHash<qint64, qsizetype> yer;
    for (const QVariantMap &s : extreListesi) {
        const auto kod = R::tamsayi(s.value(QStringLiteral("TRCODE")));
        // A row skipped here is missing from the grand totals too, because those are summed
        // further down in the same pass.
        if (!kod || *kod <= 0)
            continue;
        auto it = yer.constFind(*kod);
        // The first row of a code gives the line its ISLEM_ADI, and later names for that code are
        // ignored. Codes 7, 3, 7 with debits 100, 40, 50 give two lines, 7 with 150 and 3 with 40,
        // and o.borc becomes 190.
        if (it == yer.constEnd()) {
            it = yer.insert(*kod, o.satirlar.size());
            o.satirlar << QVariantMap { { QStringLiteral("TRCODE"), QString::number(*kod) },
                { QStringLiteral("ISLEM_ADI"), s.value(QStringLiteral("ISLEM_ADI")) },
                { QStringLiteral("BORC_TOPLAM"), 0.0 }, { QStringLiteral("ALACAK_TOPLAM"), 0.0 } };
        }
        QVariantMap &satir = o.satirlar[*it];
        const double borc = R::sayi(s.value(QStringLiteral("DEBIT")));
        const double alacak = R::sayi(s.value(QStringLiteral("CREDIT")));
        satir.insert(QStringLiteral("BORC_TOPLAM"), satir.value(QStringLiteral("BORC_TOPLAM")).toDouble() + borc);
        satir.insert(QStringLiteral("ALACAK_TOPLAM"), satir.value(QStringLiteral("ALACAK_TOPLAM")).toDouble() + alacak);
        o.borc += borc;
        o.alacak += alacak;
    }
    return o;
}

// A null extre is replaced by an empty statement, so m_extre can be dereferenced without a check
// and the table then holds just the total row.
MusteriHesapOzeti::MusteriHesapOzeti(MusteriExtrePaylasimi extre, QVariantMap cari, QWidget *parent)
    : QWidget(parent)
    , m_extre(extre ? std::move(extre) : std::make_shared<MusteriExtreVerisi>())
    , m_cari(std::move(cari))
{
    setObjectName(QStringLiteral("musteriHesapOzeti"));
    auto *cerceve = new KwListeCercevesi(this, QString(), KwAppBar::Gorunum::Tema);
    cerceve->baslikCubugu()->setBaslikWidget(
        R::baslikWidget(Static::getLangData(QStringLiteral("cari_hareket_ozeti")), m_cari));
    cerceve->govdeEkle(KwListeCercevesi::kaydirmali(ekstreListesiGetir()));
}

QWidget *MusteriHesapOzeti::ekstreListesiGetir()
{
    const Ozet o = ozetHesapla(m_extre->extreListesi);
    auto *kart = new QFrame;
    kart->setFrameShape(QFrame::StyledPanel);
    auto *k = new QVBoxLayout(kart);
    m_tablo = new QTableWidget(int(o.satirlar.size()) + 1, 3);
    m_tablo->setObjectName(QStringLiteral("ozetTablosu"));
    m_tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tablo->verticalHeader()->hide();
    m_tablo->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_tablo->setHorizontalHeaderLabels({ Static::getLangData(QStringLiteral("islem")),
        Static::getLangData(QStringLiteral("borc_toplami")), Static::getLangData(QStringLiteral("alacak_toplami")) });
    QFont kalin = m_tablo->horizontalHeader()->font();
    kalin.setBold(true);
    m_tablo->horizontalHeader()->setFont(kalin);
    // Hands the item back so that the total row can colour its cells; the table owns it after
    // setItem.
    const auto hucre = [this](int r, int c, const QString &metin, bool sag) {
        auto *h = new QTableWidgetItem(metin);
        if (sag)
            h->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_tablo->setItem(r, c, h);
        return h;
    };
    for (int i = 0; i < o.satirlar.size(); ++i) {
        const QVariantMap &s = o.satirlar.at(i);
        hucre(i, 0, R::metin(s.value(QStringLiteral("ISLEM_ADI"))), false);
        hucre(i, 1, Ortak::formatMoney(s.value(QStringLiteral("BORC_TOPLAM"))), true);
        hucre(i, 2, Ortak::formatMoney(s.value(QStringLiteral("ALACAK_TOPLAM"))), true);
    }
    const int son = int(o.satirlar.size());
    const QColor gri(0xee, 0xee, 0xee);
    hucre(son, 0, Static::getLangData(QStringLiteral("genel_toplam")), false)->setBackground(gri);
    hucre(son, 1, Ortak::formatMoney(o.borc), true)->setBackground(gri);
    hucre(son, 2, Ortak::formatMoney(o.alacak), true)->setBackground(gri);
    // Grows with the rows up to a cap: 3 codes and the total ask for 40 + 32 * 4 = 168, while 17
    // codes would ask for 616 and get 600.
    m_tablo->setMinimumHeight(std::min(600, 40 + 32 * (son + 1)));
    k->addWidget(m_tablo);
    return kart;
}
