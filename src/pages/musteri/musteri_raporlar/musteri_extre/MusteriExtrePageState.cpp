/*
 * Holds the data and rules of the statement page: loading, currency choice, running balances, row
 * filter and PDF text. A load replaces extre, dovizKontrolu() lays the currency choice on it, and
 * yenile asks the page to redraw; the page then calls ekstreSatirlari(), which balances first and
 * filters second. dovizSatirlari holds row positions that are valid only in the statement kept in
 * dovizKaynagi, so the two are set together. The coroutines hold shared_from_this() across their
 * waits, so the object must already be owned by a shared_ptr when they are called.
 */
#include "MusteriExtrePageState.h"

#include "BllDovizCins.h"
#include "BllLog.h"
#include "KavDil.h"
#include "KavHata.h"
#include "KavJson.h"
#include "KavVarlik.h"
#include "KwKaydedilmemis.h"
#include "KwListeCercevesi.h"
#include "PdfOlustur.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "musteri_raporlar/MusteriRaporOrtak.h"

#include <QDebug>
#include <algorithm>
#include <QLabel>
#include <QSet>
#include <QVBoxLayout>

namespace {

using R = MusteriRaporOrtak;

const QString kDebit = QStringLiteral("DEBIT");
const QString kCredit = QStringLiteral("CREDIT");
const QString kDebitCur = QStringLiteral("DEBIT_CUR");
const QString kCreditCur = QStringLiteral("CREDIT_CUR");
const QString kBakiye = QStringLiteral("BAKIYE");
const QString kDovizliBakiye = QStringLiteral("DOVIZLI_BAKIYE");
const QString kTrCode = QStringLiteral("TRCODE");
const QString kDate = QStringLiteral("DATE_");
const QString kTrCurr = QStringLiteral("TRCURR");

// The same value as text whether it came as 1, 1.0 or "1".
QString anahtarMetni(const QVariant &v)
{
    // Row currencies and total IDs are compared as this text, so a number on one side matches the
    // same number sent as text on the other.
    if (const auto n = R::tamsayi(v))
        return QString::number(*n);
    return R::metin(v);
}

// An amount of the PDF: missing counts 0, a text that is no number stops the print.
double tutar(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return 0;
    if (KavJson::sayiMi(v))
        return v.toDouble();
    bool ok = false;
    QString s = v.toString().trimmed();
    // A decimal comma is accepted: 12,5 reads as 12.5. With a thousands point as well, 1.234,50
    // turns into 1.234.50, which is no number and throws.
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    const double d = s.toDouble(&ok);
    if (!ok)
        throw KavHata(QStringLiteral("Tutar okunamadı: ") + v.toString());
    return d;
}

QString para(double d)
{
    return Ortak::formatMoney(d, QString(), QString(), QString(), 2);
}

// A printed label in the chosen language, escaped for the page.
QString etiket(const char *anahtar)
{
    return Static::getLangData(QString::fromUtf8(anahtar)).toHtmlEscaped();
}

// The movement columns' header cells, at the top of the statement and again under each
// block of lines.
QString hareketBasliklari()
{
    // Seven cells in the order in which hareketSatiri() writes its values; the two have to change
    // together.
    QString h;
    for (const char *b : { "Tarih", "Fiş numarası", "İşlem", "Satır Açıklaması", "Borç B.", "Alacak B.", "Bakiye" })
        h += QStringLiteral("<th>") + etiket(b) + QStringLiteral("</th>");
    return h;
}

QString esc(const QVariant &v)
{
    return R::metin(v).toHtmlEscaped();
}

// Takes a list that is already decoded, or its JSON text. Blank text gives an empty list, while
// text that does not parse to a list throws, so callers can tell "no entries" from "unreadable".
QVariantList jsonListe(const QVariant &v)
{
    if (v.typeId() == QMetaType::QVariantList)
        return v.toList();
    const QString t = R::metin(v);
    if (t.trimmed().isEmpty())
        return {};
    QString hata;
    const QVariant l = KavJson::parse(t.toUtf8(), &hata);
    if (!hata.isEmpty() || l.typeId() != QMetaType::QVariantList)
        throw KavHata(QStringLiteral("Liste okunamadı"));
    return l.toList();
}

// Drops a needless fraction: 10.0 prints as 10, while 12.5 stays 12.5.
QString oranMetni(const QVariant &v)
{
    if (KavJson::sayiMi(v)) {
        const double d = v.toDouble();
        return d == double(qint64(d)) ? QString::number(qint64(d)) : QString::number(d);
    }
    return R::metin(v);
}

// Running balances over the rows in order; `sira` empty means all rows.
void bakiyeYaz(QList<QVariantMap> &satirlar, const QList<int> *sira, const QString &borc, const QString &alacak,
    const QString &hedef)
{
    // Each row receives the sum up to and including itself: a debit of 100 followed by a credit of
    // 40 writes 100, then 60. Rows that sira leaves out are neither counted nor changed.
    double b = 0;
    if (!sira) {
        for (QVariantMap &s : satirlar) {
            b += R::sayi(s.value(borc)) - R::sayi(s.value(alacak));
            s.insert(hedef, b);
        }
        return;
    }
    for (int i : *sira) {
        if (i < 0 || i >= satirlar.size())
            continue;
        QVariantMap &s = satirlar[i];
        b += R::sayi(s.value(borc)) - R::sayi(s.value(alacak));
        s.insert(hedef, b);
    }
}

} // namespace

// A null statement is replaced by an empty one, so the first drawing can read extre before any
// load has answered.
MusteriExtrePageState::MusteriExtrePageState(MusteriExtrePaylasimi e, QVariantMap c)
    : extre(e ? std::move(e) : std::make_shared<MusteriExtreVerisi>())
    , cari(std::move(c))
{
}

// Neither load is awaited. Each runs until its first wait and finishes on its own, so a slow or
// failed period list does not hold back the statement.
void MusteriExtrePageState::initState()
{
    periyotListesiMetod();
    extreListesiMetod();
}

QCoro::Task<void> MusteriExtrePageState::periyotListesiMetod()
{
    auto ben = shared_from_this();
    try {
        periyotListesi = co_await m_firma.firmalarDonemlerMetod(true);
    } catch (const KavHata &h) {
        // The list keeps what it had, and no redraw is needed because nothing on the page has
        // changed.
        qWarning() << "Firma dönemleri alınamadı:" << h.what();
        co_return;
    }
    if (yenile)
        yenile();
}

QCoro::Task<void> MusteriExtrePageState::extreListesiMetod()
{
    auto ben = shared_from_this();
    // Every load takes the next number. If loads 2 and 3 overlap, the answer to 2 finds the
    // counter at 3 and is dropped, whichever arrives first.
    const int no = ++m_yuklemeNo;
    seciliPeriyot.reset();
    if (seciliPeriyotRef >= 1) {
        for (const QVariantMap &p : std::as_const(periyotListesi)) {
            // A reference that is not in the list leaves seciliPeriyot empty, and the statement is
            // requested without a period, as with a reference below 1. A match also moves the
            // start date to the period's BEGDATE, replacing a date the user had picked.
            if (R::tamsayi(p.value(QStringLiteral("LOGICALREF"))) == seciliPeriyotRef) {
                seciliPeriyot = p;
                const QDateTime bas = R::tarih(p.value(QStringLiteral("BEGDATE")));
                if (bas.isValid())
                    baslangicTarihi = bas;
                break;
            }
        }
    }
    BllCariKart::OkunanExtre okunan = co_await m_cariKart.cariExtre(
        R::tamsayi(cari.value(QStringLiteral("LOGICALREF"))).value_or(-1), seciliPeriyot);
    // Overlapping loads: only the answer of the newest request is shown.
    if (no != m_yuklemeNo)
        co_return;
    if (!okunan.extre) {
        // extre is not touched on failure, so the earlier rows stay on view together with the
        // reason.
        yuklenemedi = true;
        hataNedeni = kwHataNedeni(okunan.cevap);
        KwListeCercevesi::yuklemeHatasiniKaydet(dil("extre"), hataNedeni);
        if (yenile)
            yenile();
        co_return;
    }
    yuklenemedi = false;
    hataNedeni.clear();
    extre = MusteriExtreVerisi::mapten(*okunan.extre);
    okunan.extre.reset();
    // Not awaited: the coroutine runs at once up to its currency dialog, so the choice is already
    // laid on the new statement when the redraw is requested below, and the page does not wait for
    // the user's answer.
    dovizKontrolu();
    if (yenile)
        yenile();
}

QCoro::Task<void> MusteriExtrePageState::dovizKontrolu()
{
    auto ben = shared_from_this();
    // Taken from every loaded statement, so a new firm or period brings its own totals.
    tutulanToplamlar = extre->toplamlar;
    m_ilkYukleme = false;
    // the currency rows were positions into the previous statement: the choice is laid on
    // the new one before it is shown
    qint64 doviz = seciliDoviz;
    if (doviz > 0
        && std::none_of(tutulanToplamlar.cbegin(), tutulanToplamlar.cend(), [doviz](const QVariantMap &t) {
               return anahtarMetni(t.value(QStringLiteral("ID"))) == QString::number(doviz);
           }))
        doviz = -1; // the new statement has nothing in that currency
    dovizUygula(doviz);
    // With one total or none there is nothing to choose between, so the user is not asked.
    if (tutulanToplamlar.size() <= 1)
        co_return;
    // The options show DovizAdi and answer with DovizTipi, so the result can go straight into
    // dovizSecildi() as the currency.
    const int cevap = co_await m_dialogs.showRadioAlert(baglam, Static::getLangData(QStringLiteral("Dövizler")),
        dovizSecenekleri(), 0, QStringLiteral("DovizAdi"), QStringLiteral("DovizTipi"));
    dovizSecildi(cevap);
}

// Looks up each distinct TRCURR once, in the order the statement first mentions it. A currency
// whose lookup fails or finds nothing is left out, which keeps one bad entry from emptying the
// whole choice.
QList<QVariantMap> MusteriExtrePageState::dovizCinsleriniGetir() const
{
    QList<QVariantMap> sonuc;
    QSet<QString> gorulen;
    BllDovizCins dovizler;
    for (const QVariantMap &s : std::as_const(extre->extreListesi)) {
        const QString tip = anahtarMetni(s.value(kTrCurr));
        if (gorulen.contains(tip))
            continue;
        gorulen.insert(tip);
        QList<QVariantMap> satirlar;
        try {
            satirlar
                = dovizler.getAll({ { QStringLiteral("DovizTipi"), R::tamsayi(s.value(kTrCurr)).value_or(-999) } });
        } catch (const std::exception &e) {
            qWarning() << "Döviz okunamadı:" << e.what();
        }
        if (!satirlar.isEmpty())
            sonuc << satirlar.first();
    }
    return sonuc;
}

QVariantList MusteriExtrePageState::dovizSecenekleri() const
{
    // -1 stands for all currencies; the balance and filter methods treat any negative choice as
    // "no currency filter".
    QVariantList l { QVariantMap {
        { QStringLiteral("DovizTipi"), -1 }, { QStringLiteral("DovizAdi"), Static::getLangData(QStringLiteral("Tümü")) } } };
    for (const QVariantMap &d : dovizCinsleriniGetir())
        l << d;
    return l;
}

void MusteriExtrePageState::dovizSecildi(qint64 doviz)
{
    dovizUygula(doviz);
    if (yenile)
        yenile();
}

// Records the choice and collects the positions of its rows, without asking for a redraw. For -1
// the list stays empty unless a row really carries that value; 0 is a choice like any other for
// the rows, but it leaves totals and columns alone.
void MusteriExtrePageState::dovizUygula(qint64 doviz)
{
    seciliDoviz = doviz;
    // A positive choice opens the currency columns; another choice does not close them, so the
    // user's toggle is kept.
    if (doviz > 0)
        dovizSutunlari = true;
    const QString metin = QString::number(doviz);
    // Keeps the very statement the positions were counted in. Were extre replaced later, the
    // positions would still be read against the right rows.
    dovizKaynagi = extre;
    dovizSatirlari.clear();
    for (int i = 0; i < extre->extreListesi.size(); ++i)
        if (anahtarMetni(extre->extreListesi.at(i).value(kTrCurr)) == metin)
            dovizSatirlari << i;
    // The totals on view are narrowed to the first one with this ID. tutulanToplamlar keeps the
    // full set, so another currency can be picked afterwards, and it also serves when no total
    // matches.
    if (doviz > 0) {
        QList<QVariantMap> secilen;
        for (const QVariantMap &t : std::as_const(tutulanToplamlar)) {
            if (anahtarMetni(t.value(QStringLiteral("ID"))) == metin) {
                secilen << t;
                break;
            }
        }
        extre->toplamlar = secilen.isEmpty() ? tutulanToplamlar : secilen;
    }
}

// The local balance runs over the whole statement without a currency choice, and over the chosen
// currency's rows with one. The currency balance runs over dovizSatirlari in both cases, since
// amounts of different currencies cannot share one sum. Both are written into the statement's own
// rows.
void MusteriExtrePageState::bakiyeleriHesapla()
{
    if (seciliDoviz < 0)
        bakiyeYaz(extre->extreListesi, nullptr, kDebit, kCredit, kBakiye);
    else if (dovizKaynagi)
        bakiyeYaz(dovizKaynagi->extreListesi, &dovizSatirlari, kDebit, kCredit, kBakiye);
    if (dovizKaynagi)
        bakiyeYaz(dovizKaynagi->extreListesi, &dovizSatirlari, kDebitCur, kCreditCur, kDovizliBakiye);
}

// Decides by movement code and start date alone; the currency choice is handled by the callers. A
// row dated exactly at the start is kept, and a missing or null date counts as the present moment.
bool MusteriExtrePageState::gosterilir(const QVariantMap &s) const
{
    if (!tumunuGoster && R::sayi(s.value(kTrCode)) <= 0)
        return false;
    const auto it = s.constFind(kDate);
    if (it == s.constEnd() || it->isNull())
        return QDateTime::currentDateTime() >= baslangicTarihi;
    // The service's plain local texts compare without building a date-time.
    if (it->typeId() == QMetaType::QString) {
        if (const auto a = R::yerelSiraAnahtari(it->toString())) {
            // This runs for every row, so the start date's key is kept and rebuilt only when the
            // date has changed since the last comparison.
            if (m_baslangicIcin != baslangicTarihi) {
                m_baslangicIcin = baslangicTarihi;
                m_baslangicAnahtari = R::yerelSiraAnahtari(baslangicTarihi);
            }
            return *a >= m_baslangicAnahtari;
        }
    }
    const QDateTime t = R::tarih(*it);
    // A date that cannot be read is treated like a missing one, as now, so it is not hidden by a
    // start date in the past.
    return (t.isValid() ? t : QDateTime::currentDateTime()) >= baslangicTarihi;
}

// Returns copies and computes no balances: they are the ones the last bakiyeleriHesapla() wrote.
// The plain print relies on this and shows the same figures as the grid.
QList<QVariantMap> MusteriExtrePageState::gosterilenSatirlar() const
{
    QList<QVariantMap> l;
    if (seciliDoviz < 0) {
        l.reserve(extre->extreListesi.size());
        for (const QVariantMap &s : std::as_const(extre->extreListesi))
            if (gosterilir(s))
                l.append(s);
    } else if (dovizKaynagi) {
        for (int i : dovizSatirlari)
            if (i >= 0 && i < dovizKaynagi->extreListesi.size() && gosterilir(dovizKaynagi->extreListesi.at(i)))
                l.append(dovizKaynagi->extreListesi.at(i));
    }
    return l;
}

// Balances come first because they must count the rows the filter hides. With a debit of 100
// before the start date and a credit of 40 after it, only the credit is shown, and its balance
// reads 60 rather than -40.
QList<QVariantMap> MusteriExtrePageState::ekstreSatirlari()
{
    bakiyeleriHesapla();
    return gosterilenSatirlar();
}

void MusteriExtrePageState::tumunuGosterDegistir()
{
    tumunuGoster = !tumunuGoster;
    if (yenile)
        yenile();
}

void MusteriExtrePageState::dovizSutunlariDegistir()
{
    dovizSutunlari = !dovizSutunlari;
    // With no currency rows collected, the currency balance would have nothing to run over, so the
    // rows of the first total's currency are taken. seciliDoviz stays as it is, so the grid goes
    // on showing the same rows.
    if (dovizSutunlari && dovizSatirlari.isEmpty() && !extre->toplamlar.isEmpty()) {
        const QString ilk = anahtarMetni(extre->toplamlar.first().value(QStringLiteral("ID")));
        dovizKaynagi = extre;
        for (int i = 0; i < extre->extreListesi.size(); ++i)
            if (anahtarMetni(extre->extreListesi.at(i).value(kTrCurr)) == ilk)
                dovizSatirlari << i;
    }
    if (yenile)
        yenile();
}

// Only the filter changes: nothing is loaded again, and the balances still count the movements
// before the new date.
void MusteriExtrePageState::baslangicTarihiDegistir(const QVariant &deger)
{
    // A typed text that is no date leaves the start date as it was.
    if (deger.typeId() == QMetaType::QDate && deger.toDate().isValid())
        baslangicTarihi = QDateTime(deger.toDate(), QTime(0, 0));
    else if (deger.typeId() == QMetaType::QDateTime && deger.toDateTime().isValid())
        baslangicTarihi = deger.toDateTime();
    else
        return;
    if (yenile)
        yenile();
}

// Text that is no number becomes -1, which loads the statement without a period.
void MusteriExtrePageState::periyotDegisti(const QString &deger)
{
    bool ok = false;
    const qint64 r = deger.toLongLong(&ok);
    seciliPeriyotRef = ok ? r : -1;
    extreListesiMetod();
}

// Numbers of the optional columns to show. 0 to 6 and 8 select columns of the printed line block,
// 7 the due date in both grid and print, and 9 the grid's description column. An unusable setting
// gives 0 to 6, so 7, 8 and 9 appear only when the setting names them; an empty list is respected
// and shows none of them.
QList<qint64> MusteriExtrePageState::gosterilecekSutunlar()
{
    QVariant v = Static::ayarlarJsonSistem().value(QStringLiteral("EXTRE_GOSTERILECEK_SUTUNLAR"));
    // The setting may be stored as a list or as the JSON text of one.
    if (v.typeId() == QMetaType::QString)
        v = KavJson::parse(v.toString().toUtf8());
    if (v.typeId() != QMetaType::QVariantList)
        return { 0, 1, 2, 3, 4, 5, 6 };
    QList<qint64> l;
    // Entries that are not whole numbers are skipped, and the rest still count.
    for (const QVariant &x : v.toList())
        if (const auto n = R::tamsayi(x))
            l << *n;
    return l;
}

// Builds the grid's columns for the current settings, so the page has to ask again after
// dovizSutunlari changes. Date, number, type, debit, credit and balance are present whatever the
// setting says.
KwCells MusteriExtrePageState::sutunlar() const
{
    const QList<qint64> secim = gosterilecekSutunlar();
    KwCells c;
    c << std::make_shared<KwCell>(dil("tarih"), kDate, EnmCellType::dateTime);
    c << std::make_shared<KwCell>(dil("fis_no"), QStringLiteral("TRANNO"));
    auto islem = std::make_shared<KwCell>(dil("islem_tipi"), QStringLiteral("ISLEM_ADI"));
    islem->cellBuilder
        = [](const QVariantMap &satir) -> QWidget * { return MusteriExtrePageState::islemHucresi(satir); };
    c << islem;
    if (secim.contains(7)) {
        // The cell's content is built from the row's payment plan by vadeHucresi(), not read from
        // the VT key.
        auto vade = std::make_shared<KwCell>(Static::getLangData(QStringLiteral("Vade tarihi")), QStringLiteral("VT"));
        vade->cellBuilder
            = [](const QVariantMap &satir) -> QWidget * { return MusteriExtrePageState::vadeHucresi(satir); };
        c << vade;
    }
    c << std::make_shared<KwCell>(dil("borc"), kDebit, EnmCellType::money);
    c << std::make_shared<KwCell>(dil("alacak"), kCredit, EnmCellType::money);
    c << std::make_shared<KwCell>(dil("bakiye"), kBakiye, EnmCellType::money);
    if (secim.contains(9))
        c << std::make_shared<KwCell>(Static::getLangData(QStringLiteral("Satır Açıklaması")), QStringLiteral("LINEEXP"));
    if (dovizSutunlari) {
        c << std::make_shared<KwCell>(dil("aciklama"), QStringLiteral("LINEEXP"));
        c << std::make_shared<KwCell>(dil("doviz_borc"), QStringLiteral("DEBIT_CURSTR"));
        c << std::make_shared<KwCell>(dil("doviz_alacak"), QStringLiteral("CREDIT_CURSTR"));
        c << std::make_shared<KwCell>(dil("doviz_bakiye"), kDovizliBakiye, EnmCellType::money);
    }
    return c;
}

// Uses the first entry of the payment plan alone. A plan that is empty, unreadable or without a
// valid date gives an empty text, so one bad plan spoils neither the grid nor the print.
QString MusteriExtrePageState::vadeMetni(const QVariantMap &satir)
{
    QVariantList plan;
    try {
        plan = jsonListe(satir.value(QStringLiteral("PAYTRANS_JSON")));
    } catch (const KavHata &) {
        return QString();
    }
    if (plan.isEmpty())
        return QString();
    const QDateTime t = R::tarih(plan.first().toMap().value(kDate));
    return t.isValid() ? Ortak::formatDatetime(t, QStringLiteral("dd.MM.yyyy")) : QString();
}

QWidget *MusteriExtrePageState::islemHucresi(const QVariantMap &satir)
{
    auto *w = new QWidget;
    auto *k = new QVBoxLayout(w);
    k->setContentsMargins(0, 0, 0, 0);
    k->setSpacing(0);
    k->addWidget(new QLabel(R::metin(satir.value(QStringLiteral("ISLEM_ADI")))));
    const QString aciklama = R::metin(satir.value(QStringLiteral("LINEEXP")));
    // The description goes under the type in small grey text; without one the cell keeps a single
    // line.
    if (!aciklama.isEmpty()) {
        auto *a = new QLabel(aciklama);
        a->setStyleSheet(QStringLiteral("color: grey; font-size: 10px;"));
        k->addWidget(a);
    }
    return w;
}

QWidget *MusteriExtrePageState::vadeHucresi(const QVariantMap &satir)
{
    return new QLabel(vadeMetni(satir));
}

// Returns the source reference and the movement code, in that order, for rows that can be opened.
// TRCODE 38 with SOURCEFREF 1200 gives 1200 and 38; TRCODE 50, or a reference of 0, gives nothing.
// A new code with a detail of its own has to be added to the condition below.
std::optional<std::pair<qint64, qint64>> MusteriExtrePageState::detayHedefi(const QVariantMap &satir)
{
    const auto kod = R::tamsayi(satir.value(kTrCode));
    const auto kaynak = R::tamsayi(satir.value(QStringLiteral("SOURCEFREF")));
    if (!kod || !kaynak || *kaynak <= 0)
        return std::nullopt;
    const qint64 k = *kod;
    if ((k >= 30 && k <= 40) || (k >= 61 && k <= 64) || k < 0 || k == 81 || k == 82)
        return std::make_pair(*kaynak, k);
    return std::nullopt;
}

QCoro::Task<void> MusteriExtrePageState::musteriExtreDetay(QWidget *context, qint64 trCode, qint64 sourceRef)
{
    auto ben = shared_from_this();
    QVariantMap a { { QStringLiteral("kaynakRef"), sourceRef }, { QStringLiteral("trCode"), trCode },
        { QStringLiteral("cari"), cari } };
    // The key is left out when no period is chosen, so the detail page can tell that case from a
    // chosen one.
    if (seciliPeriyot)
        a.insert(QStringLiteral("periyot"), *seciliPeriyot);
    co_await SayfaKayitlari::modalAc(context, QStringLiteral("MusteriExtreDetayPage"), a);
}

// Pads the firm to three digits and the period to two: firm 9 and period 2 give 009_02. Longer
// numbers are not cut, and no chosen period gives an empty text.
QString MusteriExtrePageState::firmaDonemMetni(const std::optional<QVariantMap> &p)
{
    if (!p)
        return QString();
    return QStringLiteral("%1_%2")
        .arg(R::tamsayi(p->value(QStringLiteral("FIRMNR"))).value_or(0), 3, 10, QLatin1Char('0'))
        .arg(R::tamsayi(p->value(QStringLiteral("NR"))).value_or(0), 2, 10, QLatin1Char('0'));
}

QCoro::Task<bool> MusteriExtrePageState::detayliExtreListesiMetod()
{
    auto ben = shared_from_this();
    const KavHttp::Form form { { QStringLiteral("logo_cari_id"),
                                   QString::number(R::tamsayi(cari.value(QStringLiteral("LOGICALREF"))).value_or(-1)) },
        { QStringLiteral("firma_donem"), firmaDonemMetni(seciliPeriyot) } };
    const IslemSonucu cevap = co_await m_http.httpPost(QStringLiteral("/Musteri/CariExtreDetayli"), form);
    // Code 99 and an answer that is no list both count as failure. detayliSatirlar then keeps its
    // former rows, so the caller must go by the returned value before printing them.
    if (cevap.kod() == 99 || cevap.SonucJSON.typeId() != QMetaType::QVariantList) {
        m_detayliHataNedeni = kwHataNedeni(cevap);
        co_return false;
    }
    QList<QVariantMap> satirlar;
    for (const QVariant &v : cevap.SonucJSON.toList()) {
        const QVariantMap m = v.toMap();
        // The same filter as the grid's, so the detailed print follows the start date and the
        // show-all toggle.
        if (gosterilir(m))
            satirlar.append(m);
    }
    // Both balances run over the kept rows, so the local balance never shows the
    // service's own figure beside a computed currency balance.
    bakiyeYaz(satirlar, nullptr, kDebit, kCredit, kBakiye);
    bakiyeYaz(satirlar, nullptr, kDebitCur, kCreditCur, kDovizliBakiye);
    detayliSatirlar = satirlar;
    if (yenile)
        yenile();
    co_return true;
}

// Reads a movement's item lines and adds the computed fields the print needs. With PRICE 120,
// AMOUNT 2, VAT 20, VATINC 1 and LINENET 180, the gross is 240 / 1.2 = 200, the discount (200 -
// 180) * 100 / 200 = 10 percent, and the total with VAT 180 * 1.2 = 216. An amount or list that
// cannot be read throws, and pdfCikart() turns that into its message.
QList<QVariantMap> MusteriExtrePageState::indirimSatirlariAyarla(const QVariantMap &satir)
{
    QList<QVariantMap> sonuc;
    for (const QVariant &v : jsonListe(satir.value(QStringLiteral("DETAYLAR_JSON")))) {
        if (v.typeId() != QMetaType::QVariantMap)
            throw KavHata(QStringLiteral("Kalem okunamadı"));
        QVariantMap k = v.toMap();
        const double fiyat = tutar(k.value(QStringLiteral("PRICE")));
        const double net = tutar(k.value(QStringLiteral("LINENET")));
        const double miktar = tutar(k.value(QStringLiteral("AMOUNT")));
        const double carpan = 1 + tutar(k.value(QStringLiteral("VAT"))) / 100;
        QStringList oranlar;
        // Successive rates are joined for display, such as %10 + %5, and no rates print as 0. They
        // are not used in the calculation; the percentage below comes from gross and net.
        for (const QVariant &o : jsonListe(k.value(QStringLiteral("INDIRIM_SATIRLARI_JSON"))))
            oranlar << QStringLiteral("%") + oranMetni(o.toMap().value(QStringLiteral("INDIRIM_ORANI")));
        k.insert(QStringLiteral("INDIRIM_ORANLARI"),
            oranlar.isEmpty() ? QStringLiteral("0") : oranlar.join(QStringLiteral(" + ")));
        double brut = fiyat * miktar;
        // LINENET is handled as an amount without VAT, so a price that includes VAT is brought to
        // the same basis before the two are compared.
        if (R::metin(k.value(QStringLiteral("VATINC"))) == QLatin1String("1"))
            brut = brut / carpan;
        if (!k.contains(QStringLiteral("IS_DEFINITION")) || k.value(QStringLiteral("IS_DEFINITION")).isNull())
            k.insert(QStringLiteral("IS_DEFINITION"), Static::getLangData(QStringLiteral("İndirim")));
        if (!k.contains(QStringLiteral("UNIT_NAME")) || k.value(QStringLiteral("UNIT_NAME")).isNull())
            k.insert(QStringLiteral("UNIT_NAME"), Static::getLangData(QStringLiteral("İndirim")));
        // A priced line of quantity 0 has no gross to divide by: no discount.
        k.insert(QStringLiteral("INDIRIM"), fiyat > 0 && brut != 0 ? (brut - net) * 100 / brut : 0.0);
        k.insert(QStringLiteral("KDV_DAHIL_TOPLAM"), net * carpan);
        // Lines of type 2 are left out of the result only after they have been read, so an
        // unreadable amount in one of them still stops the print.
        if (R::metin(k.value(QStringLiteral("LINETYPE"))) != QLatin1String("2"))
            sonuc << k;
    }
    return sonuc;
}

QString MusteriExtrePageState::hareketSatiri(
    const QVariantMap &s, const QList<QVariantMap> &kalemler, bool detayli) const
{
    // The plain print is black throughout. In the detailed one, green marks a movement without
    // item lines and red one that is followed by its block.
    const QString renk = !detayli ? QStringLiteral("black")
                                  : (kalemler.isEmpty() ? QStringLiteral("#28a745") : QStringLiteral("#cc0000"));
    QDateTime t = R::tarih(s.value(kDate));
    // An unreadable date prints as the first day of 1970, so the cell is never blank.
    if (!t.isValid())
        t = QDateTime(QDate(1970, 1, 1), QTime(0, 0));
    QString h = QStringLiteral("<tr style='color:") + renk + QStringLiteral("'>");
    h += QStringLiteral("<td>") + t.toString(QStringLiteral("dd/MM/yyyy : HH:mm:ss")) + QStringLiteral("</td>");
    h += QStringLiteral("<td>") + esc(s.value(QStringLiteral("TRANNO"))) + QStringLiteral("</td>");
    h += QStringLiteral("<td>") + esc(s.value(QStringLiteral("ISLEM_ADI"))) + QStringLiteral("</td>");
    h += QStringLiteral("<td>") + esc(s.value(QStringLiteral("LINEEXP"))) + QStringLiteral("</td>");
    const QString simge = R::metin(s.value(QStringLiteral("DOVIZ_SIMGE"))).trimmed().toHtmlEscaped();
    // Each local amount is paired with its currency counterpart, in the order of the last three
    // header cells.
    const std::pair<const QString *, const QString *> alanlar[]
        = { { &kDebit, &kDebitCur }, { &kCredit, &kCreditCur }, { &kBakiye, &kDovizliBakiye } };
    for (const auto &[yerel, doviz] : alanlar) {
        QString dovizKismi;
        // The currency amount goes in brackets under the local one, and only while the currency
        // columns are switched on, so the print matches the grid.
        if (dovizSutunlari)
            dovizKismi
                = QStringLiteral(" <br> <sub>(") + para(tutar(s.value(*doviz))) + simge + QStringLiteral(")</sub>");
        h += QStringLiteral("<td style='text-align:right;'>") + para(tutar(s.value(*yerel))) + QStringLiteral(" ")
            + dovizKismi + QStringLiteral("</td>");
    }
    h += QStringLiteral("</tr>");
    return h;
}

// Builds the row that holds one movement's item table, followed by a fresh header row for the next
// movement. The caller skips it for movements without items.
QString MusteriExtrePageState::kalemBlogu(const QVariantMap &s, const QList<QVariantMap> &kalemler) const
{
    const QList<qint64> secim = gosterilecekSutunlar();
    QString h
        = QStringLiteral("<tr><td colspan='6'><div style='float:left;width:100%; border-radius:5px;padding:10px;'>");
    if (secim.contains(7)) {
        const QString vade = vadeMetni(s);
        if (!vade.isEmpty())
            h += QStringLiteral("<span style='font-weight:bold;color:#cc0000;font-size:14px'>") + etiket("Vade tarihi:")
                + QStringLiteral(" ") + vade
                + QStringLiteral("</span>");
    }
    // One printed column: its number in the setting, its escaped heading, the line's field, and
    // whether the value is printed as an amount with two decimals or as escaped text.
    struct Sutun
    {
        qint64 no;
        QString baslik;
        QString alan;
        bool para;
    };
    // The print follows the order of this list, not that of the setting, which is why 8 stands
    // between 5 and 6.
    const QList<Sutun> sutunlar { { 0, etiket("Ürün K."), QStringLiteral("ITEM_CODE"), false },
        { 1, etiket("Ürün"), QStringLiteral("IS_DEFINITION"), false },
        { 2, etiket("Miktar"), QStringLiteral("AMOUNT"), true },
        { 3, etiket("Birim"), QStringLiteral("UNIT_NAME"), false },
        { 4, etiket("Fiyat"), QStringLiteral("PRICE"), true },
        { 5, etiket("İndirim"), QStringLiteral("INDIRIM"), true },
        { 8, etiket("İndirim Oranları"), QStringLiteral("INDIRIM_ORANLARI"), false },
        { 6, etiket("Toplam"), QStringLiteral("KDV_DAHIL_TOPLAM"), true } };
    h += QStringLiteral("<table class='table'><thead style=\"text-align:left; font-size:12px;\"><tr><th>*</th>");
    for (const Sutun &c : sutunlar)
        if (secim.contains(c.no))
            h += QStringLiteral("<th>") + c.baslik + QStringLiteral("</th>");
    h += QStringLiteral("</tr></thead><tbody>");
    for (const QVariantMap &k : kalemler) {
        h += QStringLiteral("<tr style='background-color:white;font-size: 12px;'><td style=\"color:blue\">>></td>");
        // Tests the same numbers over the same list as the headings above, which keeps each value
        // under its heading.
        for (const Sutun &c : sutunlar)
            if (secim.contains(c.no))
                h += QStringLiteral("<td>") + (c.para ? para(tutar(k.value(c.alan))) : esc(k.value(c.alan)))
                    + QStringLiteral("</td>");
        h += QStringLiteral("</tr>");
    }
    h += QStringLiteral("</tbody></table></div></td></tr>");
    h += QStringLiteral(" <tr style='border-top:3px solid #cc0000; text-align:left;'>") + hareketBasliklari()
        + QStringLiteral("</tr>");
    return h;
}

// Prints the totals on view, so after a positive currency choice with a matching total it has that
// single row.
QString MusteriExtrePageState::toplamTablosu() const
{
    QString h = QStringLiteral("<table class='table table-striped table-bordered table-hover'><thead><tr><td>*</td>");
    for (const char *b : { "Borç", "Alacak", "Bakiye" })
        h += QStringLiteral("<td>") + etiket(b) + QStringLiteral("</td>");
    h += QStringLiteral("</tr></thead><tbody>");
    for (const QVariantMap &t : std::as_const(extre->toplamlar)) {
        h += QStringLiteral("<tr><td><b>") + esc(t.value(QStringLiteral("DovizKisaltma")))
            + QStringLiteral("</b></td>");
        for (const char *alan : { "Borc", "Alacak", "ToplamBakiye" })
            h += QStringLiteral("<td><b>") + para(tutar(t.value(QLatin1String(alan)))) + QStringLiteral("</b></td>");
        h += QStringLiteral("</tr>");
    }
    h += QStringLiteral("</tbody></table>");
    return h;
}

QString MusteriExtrePageState::pdfHtml(QString m, const QList<QVariantMap> &satirlar, bool detayli) const
{
    // The header setting is HTML by intent; every customer and movement value is escaped.
    QString satirMetni;
    for (const QVariantMap &s : satirlar) {
        // Item lines are read for the detailed print alone, so damaged item data cannot stop the
        // plain one.
        const QList<QVariantMap> kalemler = detayli ? indirimSatirlariAyarla(s) : QList<QVariantMap>();
        satirMetni += hareketSatiri(s, kalemler, detayli);
        if (detayli && !kalemler.isEmpty())
            satirMetni += kalemBlogu(s, kalemler);
    }
    // The header is part of the design: it goes in first and may name the customer's fields.
    // The lines go where the template marks them, never to a mark the header writes.
    const QString kKalemler = QStringLiteral("#KALEMLER#");
    qsizetype kalemAramaBasi = 0;
    if (const qsizetype u = m.indexOf(QStringLiteral("#UST_BILGI#")); u >= 0) {
        const QString ust = R::metin(Static::ayarlarJsonSistem().value(QStringLiteral("EXTRE_UST_BILGI")));
        m.replace(u, QStringLiteral("#UST_BILGI#").size(), ust);
        // If the first line mark lies inside the inserted header, the search for it starts behind
        // the header. A header of 200 characters put in at 500 with a mark at 560 moves the start
        // to 700. When the template's own mark comes before the header, it is found first and the
        // start stays 0.
        const qsizetype k = m.indexOf(kKalemler);
        if (k >= u && k < u + ust.size())
            kalemAramaBasi = u + ust.size();
    }
    m = R::tekGecisteDoldur(m,
        { { QStringLiteral("#SIMDIKI_TARIH#"), Ortak::formatDatetime(QDateTime::currentDateTime()) },
            { QStringLiteral("#CARI_KODU#"), esc(cari.value(QStringLiteral("CODE"))) },
            { QStringLiteral("#CARI_UNVAN#"), esc(cari.value(QStringLiteral("DEFINITION_"))) },
            { QStringLiteral("#CARI_TELEFON#"), esc(cari.value(QStringLiteral("TELNRS1"))) },
            { QStringLiteral("#CARI_MAIL#"), esc(cari.value(QStringLiteral("EMAILADDR"))) },
            { QStringLiteral("#CARI_VD#"), esc(cari.value(QStringLiteral("TAXOFFICE"))) },
            { QStringLiteral("#CARI_VN#"), R::vergiNo(cari).toHtmlEscaped() },
            { kKalemler, satirMetni },
            // the template's own labels, in the chosen language
            { QStringLiteral("#ETIKET_BASLIK#"), etiket("Cari Hesap Ekstresi") },
            { QStringLiteral("#ETIKET_TARIH#"), etiket("Tarih") },
            { QStringLiteral("#ETIKET_CARI_KODU#"), etiket("Cari Kodu") },
            { QStringLiteral("#ETIKET_UNVAN#"), etiket("Ünvan") },
            { QStringLiteral("#ETIKET_TELEFON#"), etiket("Telefon") },
            { QStringLiteral("#ETIKET_EPOSTA#"), etiket("E-posta") },
            { QStringLiteral("#ETIKET_VERGI_DAIRESI#"), etiket("Vergi Dairesi") },
            { QStringLiteral("#ETIKET_VERGI_NO#"), etiket("Vergi No") },
            { QStringLiteral("#HAREKET_BASLIKLARI#"), hareketBasliklari() } },
        { { kKalemler, kalemAramaBasi } });
    // Appended after the marks are filled, so the totals need no mark of their own and follow the
    // whole template.
    m += toplamTablosu();
    return m;
}

// Prints the statement, with item lines on request, and returns whether the PDF step succeeded.
// The detailed print first fetches its own rows; the plain one uses the rows already loaded.
QCoro::Task<bool> MusteriExtrePageState::pdfCikart(bool detaylariGoster)
{
    auto ben = shared_from_this();
    m_dialogs.showLoading(baglam);
    bool tamam = false;
    // The PDF service reports its own failure; what fails before it is told here.
    bool ekstreYok = false;
    // A reason left from an earlier attempt would otherwise be added to this one's message.
    m_detayliHataNedeni.clear();
    try {
        // The fetch is awaited only for the detailed print; the plain one goes straight to the
        // template.
        if (!detaylariGoster || co_await detayliExtreListesiMetod()) {
            const auto sablon = KavVarlik::oku(QStringLiteral("assets/static/tasarim_detayli_extre.html"));
            if (sablon) {
                const QString html = pdfHtml(QString::fromUtf8(*sablon),
                    detaylariGoster ? detayliSatirlar : gosterilenSatirlar(), detaylariGoster);
                tamam = co_await pdfOlusturYazdir(html);
            } else {
                ekstreYok = true;
            }
        } else {
            ekstreYok = true;
        }
    } catch (const KavHata &h) {
        // Only a flag is set here, because C++ does not allow co_await inside a catch handler; the
        // message follows after the loading dialog is closed.
        qWarning() << "Ekstre PDF hazırlanamadı:" << h.what();
        ekstreYok = true;
    }
    m_dialogs.closeLoading(baglam);
    // a page closed meanwhile is not spoken for
    if (ekstreYok) {
        pdfHataMetni = Static::getLangData(QStringLiteral("ekstre_alinamadi"));
        // The service's own reason goes on a second line when the detailed fetch gave one; a
        // missing template or unreadable data leaves the general text alone.
        if (!m_detayliHataNedeni.isEmpty())
            pdfHataMetni += QLatin1Char('\n') + m_detayliHataNedeni;
        // Logged before the page is tested, so the failure is recorded even when no one is left to
        // see the alert.
        BllLog::logError(pdfHataMetni);
    }
    if (ekstreYok && baglam)
        co_await m_dialogs.showAlert(baglam, Static::getLangData(QStringLiteral("Uyarı")), pdfHataMetni, false);
    co_return tamam;
}
