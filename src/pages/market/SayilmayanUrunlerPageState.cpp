/*
 * Fetches the products not counted in a period, groups the service rows by product code and offers
 * them as a two-level tree model. sayilmayanUrunleriGetir sends the filter members, passes the
 * answer through grupla and signals degisti, on which the page gives the groups to the model. The
 * model works on its own list, so a new result reaches the view only through setGruplar. The same
 * signal tells of failed loads and of the warehouse list.
 */
#include "SayilmayanUrunlerPageState.h"

#include "KavDeger.h"
#include "KavMetin.h"
#include "KavTarih.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QLocale>
#include <QPointer>

namespace {

QString D(const char *s)
{
    return Static::getLangData(QString::fromUtf8(s));
}

// Group rows carry no parent; a line's internal id is its group's row + 1.
constexpr quintptr grupKimligi = 0;

// The service sends stock as plain numbers ("12", "-3.5"). One with no more decimals than
// the company's setting reads the same through the money reader, which rounds to that
// many, so it is read directly; any other text goes through the reader.
double eldekiMetni(const QString &t, int ondalik)
{
    // Walks over an optional minus, the whole digits and the decimals, and counts both digit runs.
    // "-3.5" gives tam = 1 and kesir = 1 and ends at the last character, so with two decimals
    // allowed it is read directly.
    const qsizetype n = t.size();
    qsizetype i = n > 0 && t.at(0) == QLatin1Char('-') ? 1 : 0;
    const qsizetype tamBasi = i;
    // isDigit also accepts digits of other scripts; the limit of 128 keeps to 0-9, which is what
    // the C locale reads.
    while (i < n && t.at(i).isDigit() && t.at(i).unicode() < 128)
        ++i;
    const qsizetype tam = i - tamBasi;
    qsizetype kesir = 0;
    if (i < n && t.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < n && t.at(i).isDigit() && t.at(i).unicode() < 128) {
            ++i;
            ++kesir;
        }
        if (kesir == 0)
            return Ortak::inputFormatMoney(t);
    }
    // A leftover character, as the comma in "1,5", no whole digits or too many decimals all mean
    // the text is not the plain form. Up to 15 whole digits still fit a double exactly.
    if (i != n || tam == 0 || tam > 15 || kesir > ondalik)
        return Ortak::inputFormatMoney(t);
    bool ok = false;
    // The C locale takes the dot as the decimal sign whatever the user's language is.
    const double d = QLocale::c().toDouble(t, &ok);
    return ok ? d : Ortak::inputFormatMoney(t);
}

} // namespace

// The period starts as the last 24 hours: 86400 seconds back from simdi.
SayilmayanUrunlerPageState::SayilmayanUrunlerPageState(QWidget *baglam, QDateTime simdi, QObject *parent)
    : QObject(parent), tarih1(simdi.addSecs(-86400)), tarih2(simdi), m_baglam(baglam)
{
}

// The product request is started but not waited for, so the warehouses for the filter are read
// while it travels.
void SayilmayanUrunlerPageState::ac()
{
    sayilmayanUrunleriGetir();
    depolariGetir();
}

// Groups keep the order in which their codes first appear, and the name comes from that first row.
// Rows A 5, B 2, A 3 give A with a total of 8 and two details, then B with 2.
QList<SayilmayanUrunGrubu> SayilmayanUrunlerPageState::grupla(const QVariantList &satirlar)
{
    const QString kodAdi = L("CODE"), eldekiAdi = L("ONHAND"), miktarAdi = L("AMOUNT"), adAdi = L("NAME");
    QList<SayilmayanUrunGrubu> gruplar;
    // Maps a code to its position in gruplar. Positions are stored and not pointers, because
    // appending can move the groups in memory.
    QHash<QString, qsizetype> yer;
    yer.reserve(satirlar.size());
    // Read once here instead of for each row.
    const int ondalik = Ortak::ondalikHaneSayisi();
    for (const QVariant &v : satirlar) {
        QVariantMap satir = v.toMap();
        const QString kod = satir.value(kodAdi).toString();
        auto it = yer.constFind(kod);
        if (it == yer.constEnd()) {
            it = yer.insert(kod, gruplar.size());
            SayilmayanUrunGrubu g;
            g.kod = kod;
            g.ad = satir.value(adAdi).toString();
            gruplar.append(std::move(g));
        }
        SayilmayanUrunGrubu &g = gruplar[*it];
        const QVariant eldeki = satir.value(eldekiAdi);
        const QVariant miktar = satir.value(miktarAdi);
        // An empty quantity adds nothing to the total, but its row is still listed in the group.
        if (!KavDeger::bos(eldeki))
            g.toplamEldeki += eldekiMetni(eldeki.toString(), ondalik);
        if (!KavDeger::bos(miktar))
            g.toplamMiktar += eldekiMetni(miktar.toString(), ondalik);
        // Last use of the row: it is moved away here, so anything read from it must come before.
        g.detaylar.append(std::move(satir));
    }
    return gruplar;
}

QCoro::Task<void> SayilmayanUrunlerPageState::sayilmayanUrunleriGetir()
{
    QPointer<SayilmayanUrunlerPageState> ben(this);
    // Numbers this load so that, after the wait, the answer of an older one can be recognised and
    // dropped, for example when the filter is confirmed twice in a row.
    const quint64 no = m_yuklemeler.basla();
    const KavHttp::Form form { { L("tarih1"), KavTarih::servisMetni(tarih1) }, { L("tarih2"), KavTarih::servisMetni(tarih2) },
        { L("depoNr"), QString::number(depoNr) }, { L("tersIslem"), QString::number(tersIslem) },
        { L("aranan"), aramaMetni } };
    const IslemSonucu c = co_await m_http.httpPost(L("/Raporlar/SayilmayanUrunlerListesi"), form);
    if (!ben || !m_yuklemeler.enYeni(no))
        co_return;
    // a failed call is no empty list: the groups shown stay
    yuklemeHatasi = c.SonucJSON.typeId() != QMetaType::QVariantList;
    // A successful load clears the reason of an earlier failure.
    hataNedeni = yuklemeHatasi ? c.mesaj() : QString();
    if (yuklemeHatasi)
        KwListeCercevesi::yuklemeHatasiniKaydet(Static::getLangData(L("sayilmayan_urunler")), hataNedeni);
    else
        gruplar = grupla(c.SonucJSON.toList());
    Q_EMIT degisti();
}

void SayilmayanUrunlerPageState::depolariGetir()
{
    QVariantList l;
    for (const QVariantMap &d : m_depo.getAll())
        l << d;
    depolar = l;
    Q_EMIT degisti();
}

// The ids are read through text, so they may arrive as numbers or as strings; one that cannot be
// read becomes 0.
QCoro::Task<void> SayilmayanUrunlerPageState::sayimIslemi(QVariantMap satir)
{
    const qint64 depo = satir.value(L("WAREHOUSE_NR")).toString().toLongLong();
    const qint64 urun = satir.value(L("LOGICALREF")).toString().toLongLong();
    const QVariantMap argumanlar { { L("urun"), urun }, { L("depo"), depo } };
    co_await SayfaKayitlari::ac(m_baglam, L("SayimPage"), argumanlar);
}

SayilmayanUrunlerModeli::SayilmayanUrunlerModeli(QObject *parent) : QAbstractItemModel(parent) { }

// A full reset is needed because indexes hold bare row numbers, which would point at other
// products after the swap.
void SayilmayanUrunlerModeli::setGruplar(QList<SayilmayanUrunGrubu> gruplar)
{
    beginResetModel();
    m_gruplar = std::move(gruplar);
    endResetModel();
}

// The internal id tells the two levels apart: 0 for a product, the product's row + 1 for a
// warehouse line. Lines of product row 2 carry 3. Without the + 1, lines of the first product
// would look like products themselves.
QModelIndex SayilmayanUrunlerModeli::index(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || column < 0 || column >= SutunSayisi)
        return {};
    if (!parent.isValid())
        return row < m_gruplar.size() ? createIndex(row, column, grupKimligi) : QModelIndex();
    // A line has no children, so a parent with an id other than 0 is refused, as is a row past the
    // end.
    if (parent.internalId() != grupKimligi || parent.row() >= m_gruplar.size()
        || row >= m_gruplar.at(parent.row()).detaylar.size())
        return {};
    return createIndex(row, column, quintptr(parent.row()) + 1);
}

// Reverses the numbering of index(): id 3 leads back to product row 2. The parent is given in
// column 0, the column under which rowCount reports children.
QModelIndex SayilmayanUrunlerModeli::parent(const QModelIndex &child) const
{
    if (!child.isValid() || child.internalId() == grupKimligi)
        return {};
    return createIndex(int(child.internalId() - 1), 0, grupKimligi);
}

// Children are reported for column 0 alone, as Qt's tree models do by convention; the other cells
// of a product row have none.
int SayilmayanUrunlerModeli::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return int(m_gruplar.size());
    if (parent.internalId() != grupKimligi || parent.column() != 0 || parent.row() >= m_gruplar.size())
        return 0;
    return int(m_gruplar.at(parent.row()).detaylar.size());
}

int SayilmayanUrunlerModeli::columnCount(const QModelIndex &) const
{
    return SutunSayisi;
}

// Answers for products first and for warehouse lines after that. An invalid QVariant for a role
// not handled here leaves the view at its default.
QVariant SayilmayanUrunlerModeli::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (index.internalId() == grupKimligi) {
        const SayilmayanUrunGrubu &g = m_gruplar.at(index.row());
        // The totals are offered twice: under AltBaslikRolu in the title column and as the display
        // text of the stock column.
        const auto altBaslik = [&g]() -> QString {
            return D("DT : ") + Ortak::formatMoney(g.toplamEldeki) + L("   |   ") + D("TM : ")
                + Ortak::formatMoney(g.toplamMiktar);
        };
        // Code "A1" and name "Kalem" read "(A1) Kalem".
        if (index.column() == Baslik && role == Qt::DisplayRole)
            return QString(L("(") + g.kod + L(") ") + g.ad);
        if (index.column() == Baslik && role == AltBaslikRolu)
            return altBaslik();
        // the subtitle stands beside the title, in red-brown
        if (index.column() == Eldeki && role == Qt::DisplayRole)
            return altBaslik();
        if (index.column() == Eldeki && role == Qt::ForegroundRole)
            return QColor(0xa5, 0x2a, 0x2a);
        return {};
    }
    // The id minus 1 is the product, the index's row the line within it.
    const QVariantMap &s = m_gruplar.at(int(index.internalId() - 1)).detaylar.at(index.row());
    // Answered before the column is looked at, so a click in any cell can fetch the complete row.
    if (role == SatirRolu)
        return s;
    switch (index.column()) {
    case Baslik:
        return role == Qt::DisplayRole ? s.value(L("WAREHOUSE_NAME")) : QVariant();
    case Eldeki:
        // Goes through the money reader for a single cell; the faster direct reading is kept for
        // the totals over all rows.
        if (role == Qt::DisplayRole)
            return QString(Ortak::formatMoney(Ortak::inputFormatMoney(s.value(L("ONHAND")).toString())) + D("  (AT)"));
        if (role == Qt::FontRole) {
            QFont f;
            f.setBold(true);
            return f;
        }
        // The combined flags are passed as an int, a form the view can read back from the variant.
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Say:
        if (role == Qt::DisplayRole)
            return D("Say");
        if (role == Qt::DecorationRole)
            return KwIkon::ikon(KwIkon::onay, QColor(0x19, 0x76, 0xd2));
        return {};
    default:
        return {};
    }
}
