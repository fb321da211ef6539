/*
 * Holds the rules of the cylinder card list: it reads the opening arguments, runs the local or
 * online search and keeps the rows the page shows. acilis fills the rows and the drop-down
 * choices, ara replaces the rows, and both announce it with degisti. The search options are not
 * kept here but in a static list shared with other screens. Searches are numbered so that a late
 * online answer cannot replace newer rows, and a flag records whether the rows hold all their
 * columns, which tamSatir needs.
 */
#include "TupKimlikKartlariPageState.h"

#include "ArkadaBirak.h"
#include "BllDepo.h"
#include "KavMetin.h"
#include "KavTarih.h"
#include "OrviaYetkileri.h"
#include "Static.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>

QString tupKimlikKartlariPageEnumMetni(TupKimlikKartlariPageEnum t)
{
    return L("TupKimlikKartlariPageEnum.")
        + (t == TupKimlikKartlariPageEnum::tupListesi ? L("tupListesi") : L("testTarihiYaklasanTupListesi"));
}

// A key that is absent and a key holding null are treated alike: the field keeps its default. So a
// missing "aktiflik" stays -1 and does not become 0.
TupKimlikKartlariArgumanlari TupKimlikKartlariArgumanlari::haritadan(const QVariantMap &a)
{
    TupKimlikKartlariArgumanlari r;
    auto var = [&a](const char *k) {
        const QVariant v = a.value(QLatin1String(k));
        return v.isValid() && !v.isNull();
    };
    if (var("mod"))
        r.mod = a.value(L("mod")).toInt();
    for (const QVariant &v : a.value(L("onYuklenenler")).toList())
        r.satirlar << v.toMap();
    // Any other text, a missing key included, leaves the default tupListesi.
    if (a.value(L("listeTuru")).toString() == QLatin1String("testTarihiYaklasanTupListesi"))
        r.tur = TupKimlikKartlariPageEnum::testTarihiYaklasanTupListesi;
    if (var("online"))
        r.online = a.value(L("online")).toBool();
    if (var("aktiflik"))
        r.aktiflik = a.value(L("aktiflik")).toLongLong();
    return r;
}

// LOGICALREF -1 stands for no choice, and ara passes it on unchanged as the customer or owner
// filter. The two texts differ only in the final full stop.
QVariantMap TupKimlikKartlariPageState::bosMusteri(bool ilk)
{
    return { { L("LOGICALREF"), qint64(-1) },
        { L("DEFINITION_"), ilk ? Static::getLangData(L("Seçmek için tıklayın.")) : Static::getLangData(L("Seçmek için tıklayın")) } };
}

QVariantMap TupKimlikKartlariPageState::bosTur(bool ilk)
{
    return { { L("LOGICALREF"), qint64(-1) },
        { L("NAME"), ilk ? Static::getLangData(L("Seçmek için tıklayın.")) : Static::getLangData(L("Seçmek için tıklayın")) } };
}

TupKimlikKartlariPageState::TupKimlikKartlariPageState(TupKimlikKartlariArgumanlari a, QObject *parent)
    : QObject(parent)
    , m_a(std::move(a))
    , secilenMusteri(bosMusteri())
    , secilenSahip(bosMusteri())
    , secilenTur(bosTur())
{
}

// An absent or empty list gives an empty map, so callers need no check of their own.
QVariantMap TupKimlikKartlariPageState::parametreler()
{
    return Static::staticListe().value(L("ORVIA_STOK_ARAMA_KRITERLERI")).value(0).toMap();
}

void TupKimlikKartlariPageState::parametreleriYaz(const QVariantMap &p)
{
    // the shared entry: a change here holds for every cylinder screen
    QVariantList &l = Static::staticListe()[L("ORVIA_STOK_ARAMA_KRITERLERI")];
    if (l.isEmpty())
        l << p;
    else
        l[0] = p;
}

QCoro::Task<void> TupKimlikKartlariPageState::acilis()
{
    QPointer<TupKimlikKartlariPageState> ben(this);
    const bool gorebilir = Static::ayarlarJsonSistem().value(L("ORVIA_AYARLARI")).toMap()
                               .value(L("TUP_LISTESINI_GOREBILSIN")) == QVariant(true);
    if (!gorebilir || !OrviaYetkileri::yonetici()) {
        QVariantMap p = parametreler();
        p.insert(L("TUP_STOK_ADI"), false);
        p.insert(L("SERI_NO_ENT"), true);
        p.insert(L("URETICI_SERI_NO"), true);
        parametreleriYaz(p);
    }
    satirlar = m_a.satirlar;
    // A QCoro task starts running when it is called, not when it is awaited. A local search is
    // therefore finished before the drop-down choices are read, while an online one waits for its
    // answer as they load. The await at the end only makes acilis last as long as the search.
    std::optional<QCoro::Task<void>> ilkArama;
    if (satirlar.isEmpty())
        ilkArama.emplace(ara());
    QList<QVariantMap> d = BllDepo().getAll();
    QList<QVariantMap> h = BllTupKimlikKarti().getSabitTupHareketler({});
    d.prepend({ { L("NR"), qint64(-1) }, { L("NAME"), Static::getLangData(L("Seçiniz")) } });
    h.prepend({ { L("ID"), qint64(-1) }, { L("ADI"), Static::getLangData(L("Seçiniz")) } });
    depolar = d;
    hareketler = h;
    Q_EMIT degisti();
    if (ilkArama)
        co_await std::move(*ilkArama);
    Q_UNUSED(ben)
}

// The first press searches at once and closes the gate, and the timer opens it again. After a
// press at 0 ms, one at 100 ms does not search.
void TupKimlikKartlariPageState::enter()
{
    if (aramaIzinli)
        ara();
    aramaIzinli = false;
    QPointer<TupKimlikKartlariPageState> ben(this);
    QTimer::singleShot(256, this, [ben] {
        if (ben)
            ben->aramaIzinli = true;
    });
}

// The 1970 fallback makes a card without a readable date count as long overdue, so it passes the
// 90 day filter and sorts to the front.
QDateTime TupKimlikKartlariPageState::testTarihi(const QVariantMap &satir)
{
    const auto t = KavTarih::oku(satir.value(L("GELECEK_TEST_TARIHI")).toString());
    if (t && t->gecerli())
        return t->zaman;
    return QDateTime(QDate(1970, 1, 1), QTime(0, 0));
}

QList<QVariantMap> TupKimlikKartlariPageState::testTarihiYaklasanlar(QList<QVariantMap> satirlar, const QDateTime &simdi)
{
    const qint64 sinir = simdi.addDays(90).toMSecsSinceEpoch();
    // A hundred thousand cards share a few hundred test dates, and a local time costs a
    // time-zone lookup: each distinct text is read once, then compared as a number. The list
    // is only read, so a shared one is not copied and a kept row is one more reference.
    const QString alan = L("GELECEK_TEST_TARIHI");
    QHash<QString, qint64> okunan;
    QList<std::pair<qint64, QVariantMap>> l;
    l.reserve(satirlar.size());
    // The day count is a whole number, so a test due in 90 days and 23 hours gives 0 and is kept,
    // while one due in 91 days gives 1 and is dropped. Dates already passed give 0 or less and are
    // kept.
    for (const QVariantMap &s : std::as_const(satirlar)) {
        const QString metin = s.value(alan).toString();
        auto it = okunan.constFind(metin);
        if (it == okunan.cend())
            it = okunan.insert(metin, testTarihi(s).toMSecsSinceEpoch());
        // whole days after the limit, cut toward zero
        if ((*it - sinir) / 1000 / 86400 <= 0)
            l.push_back({ *it, s });
    }
    // The stable sort keeps cards with the same test date in the order the search returned them.
    std::stable_sort(l.begin(), l.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<QVariantMap> r;
    r.reserve(l.size());
    for (auto &p : l)
        r << std::move(p.second);
    return r;
}

QCoro::Task<void> TupKimlikKartlariPageState::ara()
{
    QPointer<TupKimlikKartlariPageState> ben(this);
    // Every search takes a new number, so an online answer that arrives after a later search has
    // started finds a different number and is dropped.
    const int no = ++m_aramaNo;
    if (m_a.online) {
        // the repository lives in this frame: the page may close before the answer
        BllTupKimlikKarti bll;
        const QList<QVariantMap> l = co_await bll.tupKimlikKartiAraOnline(m_a.aktiflik, aramaMetni);
        if (!ben || no != m_aramaNo)
            co_return;
        satirlar = l;
        // Online rows are marked as whole, so tamSatir hands them on without a local read.
        m_daraltilmis = false;
        kartlarIndirilmedi = false;
        Q_EMIT degisti();
        co_return;
    }
    TupAramaFiltresi f;
    f.parametreler = parametreler();
    f.depoNr = secilenDepo;
    f.dolulukDurumu = secilenDoluluk;
    // -1 means no movement is chosen, and the list then stays empty instead of holding -1.
    if (secilenHareket >= 0)
        f.hareketDurumIDList = { secilenHareket };
    f.musteriID = secilenMusteri.value(L("LOGICALREF")).toLongLong();
    f.stokID = secilenTur.value(L("LOGICALREF")).toLongLong();
    f.tupSahibiID = secilenSahip.value(L("LOGICALREF")).toLongLong();
    f.takeDahil = false;
    // The three added columns are needed whatever the list shows: PK_ID lets tamSatir find the
    // card again, and GELECEK_TEST_TARIHI feeds the near-test filter.
    if (!okunanAlanlar.isEmpty()) {
        f.alanlar = okunanAlanlar;
        for (const char *a : { "PK_ID", "ID", "GELECEK_TEST_TARIHI" })
            if (!f.alanlar.contains(L(a)))
                f.alanlar << L(a);
    }
    QList<QVariantMap> l = BllTupKimlikKarti().tupKimlikKartiAra(aramaMetni, f);
    // The second query runs only after an empty result and asks for a single card, enough to tell
    // an empty device from a search without a match.
    kartlarIndirilmedi = l.isEmpty() && BllTupKimlikKarti().getAll({}, 1).isEmpty();
    aramaMetni.clear();
    Q_EMIT aramaMetniBosaldi();
    if (m_a.tur == TupKimlikKartlariPageEnum::testTarihiYaklasanTupListesi)
        l = testTarihiYaklasanlar(std::move(l), QDateTime::currentDateTime());
    // the screen takes its copy on the signal; the old rows are then freed off its thread
    QList<QVariantMap> eski = std::exchange(satirlar, std::move(l));
    // Set before degisti, so that a slot calling tamSatir already sees the flag that belongs to
    // the new rows.
    m_daraltilmis = !f.alanlar.isEmpty();
    Q_EMIT degisti();
    arkadaBirak(std::move(eski));
    if (Static::ayarlarJson().value(L("OTOMATIK_DETAY_SONRASI_FOCUS")) == QVariant(true))
        Q_EMIT odakIste();
    co_return;
}

QVariantMap TupKimlikKartlariPageState::tamSatir(const QVariantMap &satir) const
{
    const QVariant pk = satir.value(L("PK_ID"));
    // Without a PK_ID there is nothing to look the card up by, so the row goes back as it is.
    if (!m_daraltilmis || !pk.isValid() || pk.isNull())
        return satir;
    // a card gone since the search is handed on as it was listed
    const QVariantMap kart = BllTupKimlikKarti().getAll({ { L("PK_ID"), pk } }, 1).value(0);
    return kart.isEmpty() ? satir : kart;
}

QCoro::Task<void> TupKimlikKartlariPageState::aktifYap(QVariantMap satir)
{
    QPointer<TupKimlikKartlariPageState> ben(this);
    BllTupKimlikKarti bll;
    const IslemSonucu c = co_await bll.tupAktifYap(satir.value(L("ID")).toLongLong());
    if (!ben)
        co_return;
    // Only code 1 counts as done. The list is then searched again, since the card's changed state
    // may take it out of the rows. Any other code shows the service's message and leaves the rows
    // alone.
    if (c.kod() == 1) {
        co_await ara();
        co_return;
    }
    Q_EMIT uyari(Static::getLangData(L("Uyarı")), c.mesaj());
}
