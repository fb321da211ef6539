// Cylinder line engine. 100,000 local cards (the size is the first argument) and a pending
// customer document of 500 cylinders with their gas lines (second argument): p95 of one more
// cylinder added with its admission checks on (its lines removed after each run), and of the
// grouped read of the document's lines. Floor in the same run: the card's two lines, as the
// add wrote them, put back by two bare INSERTs (each its own commit, as the add's), and a bare
// SELECT of the document's lines into maps.
// Arguments: cards (100000), cylinders on the document (500), runs (30).
#include "BekleyenSatirlar.h"
#include "BenchOrtak.h"
#include "BllTupKimlikKarti.h"
#include "BllViewStokKarti.h"
#include "DosyaKonumlari.h"
#include "FaturaFisIslemleriTupBack.h"
#include "KavJson.h"
#include "KavMetin.h"
#include "KavSql.h"
#include "KavSqlite.h"
#include "KavTarih.h"
#include "Static.h"

#include <QApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

namespace {

// Shared by the set-up and by the deletes between the timed parts. The values are bound in the
// order of the question marks.
void sql(const char *metin, const QVariantList &degerler = {})
{
    KavSql::calistir(veritabani(), L(metin), degerler);
}

// Writes a movement type of module MU. With muSonraki 22 the next-stage column holds a JSON list
// with one entry whose id is 22, and with 0 it is NULL.
void hareket(qint64 id, const char *kod, qint64 giris, qint64 doluluk, qint64 muSonraki)
{
    QVariant json;
    if (muSonraki > 0)
        json = QString::fromUtf8(KavJson::yaz(QVariantMap { { L("MU"),
            QVariantList { QVariantMap { { L("oncelik"), 1 }, { L("id"), muSonraki }, { L("doluluk_durumu"), 1 },
                { L("giris_cikis"), 0 } } } } }));
    sql("insert into M_SBT_TUP_HAREKET (ID, ADI, KISA_KOD, GIRIS_CIKIS, DOLULUK_DURUMU, FA_ICON, CSS_CLASS, "
        "MODUL_KODU, SONRAKI_ASAMA_JSON) values (?,?,?,?,?,'fa fa-truck','danger-color','MU',?)",
        { id, L(kod), L(kod), giris, doluluk, json });
}

// Writes cards that differ in their serial numbers alone: same cylinder stock, test date 400 days
// ahead, warehouse 3. Card ID n carries serial n - 1, so ID 501 is S0000500.
void kartlariYaz(int adet)
{
    const QDateTime simdi = QDateTime::currentDateTime();
    QSqlDatabase &db = veritabani();
    // A single commit for all cards keeps the set-up short. None of it is part of a measured time.
    db.transaction();
    QSqlQuery q(db);
    q.prepare(L("insert into M_TUP_KIMLIK_KARTI (ID, SERI_NO, TUP_STOK_ID, TUP_STOK_ADI, SERI_NO_URETICI, "
                "GELECEK_TEST_TARIHI, HAREKET_DURUM_ID, SON_DURUM_DEPO_ID) values (?,?,?,?,?,?,?,?)"));
    for (int i = 0; i < adet; ++i) {
        q.addBindValue(i + 1);
        q.addBindValue(QStringLiteral("S%1").arg(i, 7, 10, QLatin1Char('0')));
        q.addBindValue(20);
        q.addBindValue(L("OKSİJEN 10L"));
        q.addBindValue(QStringLiteral("U%1").arg(i));
        q.addBindValue(KavTarih::from(simdi.addDays(400)).yaz());
        q.addBindValue(5);
        q.addBindValue(3);
        q.exec();
    }
    db.commit();
}

// Reads one card in the form the add expects. An unknown ID gives an empty map, because value(0)
// of an empty list is a default value.
QVariantMap kart(int id)
{
    return BllTupKimlikKarti().getAll({ { L("ID"), id } }).value(0);
}

} // namespace

int main(int argc, char **argv)
{
    Bench::ekransizCiz();
    QApplication app(argc, argv);
    const int kartSayisi = Bench::sayiArgumani(argc, argv, 1, 100000);
    const int belgedeki = Bench::sayiArgumani(argc, argv, 2, 500);
    // The runs use the cards after those on the document, 501 to 530 with the defaults, so the
    // card count must be at least the document's cylinders plus the runs.
    const int tekrar = Bench::sayiArgumani(argc, argv, 3, 30);
    QTemporaryDir dir;
    DosyaKonumlari::ayarla(std::make_unique<KokDosyaKonumlari>(dir.path()));
    KavSqlite().createAndOpenDatabase();
    Static::dilDosyasiYukle(QStringLiteral("tr"));
    KavLocalStorage().setLocalStorageString(
        QStringLiteral("personel"), QStringLiteral(R"({"ID":5,"AUTH_ID":1,"WAREHOUSE_REF":3})"));
    // These settings are in place before the first add, since the timed adds run with their
    // admission checks on.
    Static::ayarlarJsonSistem().insert(L("ORVIA_AYARLARI"),
        QVariantMap { { L("MU_EMANET_TUP_EKLEME_DURUMU"), 1 }, { L("MU_FARKLI_DEPO_EKLEME_DURUMU"), 1 },
            { L("MU_BOS_TUP_CIKISI_EKLEME_DURUMU"), 1 }, { L("MU_EMANET_TUP_EKLEME_DURUMU_DEGISIM"), 1 } });
    sql("insert into M_UNITSETL (LOGICALREF, CODE, NAME, MAINUNIT) values (1,'AD','ADET',1)");
    // Stock 20 is the cylinder and stock 30 its gas, both with a very large remaining quantity so
    // that repeated adds do not run short.
    sql("insert into M_ITEMS (LOGICALREF, CODE, NAME, SPECODE, KALAN, CIKIS) values "
        "(20,'T10','OKSİJEN 10L','TUP',1e9,1e9), (30,'G1','OKSİJEN','GAZ',1e9,1e9)");
    sql("insert into M_ITEM_UNIT (LOGICALREF, ITEMREF, UNITLINEREF, CONVFACT1, CONVFACT2) values "
        "(201,20,1,1,1), (301,30,1,1,1)");
    // Ties gas 30 to cylinder stock 20 with an amount of 10. This link is why a cylinder brings a
    // second line, and the counts below expect two lines per cylinder.
    sql("insert into M_TUP_GAZ_KULLANIM (ID, TUP_STOK_ID, GAZ_STOK_ID, GAZ_BIRIM_DETAY_ID, KULLANIM_MIKTARI) "
        "values (1,20,30,1,10)");
    BllViewStokKarti().createStokKartiView(false);
    // The cards stand at movement 5, which names 22 as its next stage for MU.
    hareket(5, "DDD", 0, 1, 22);
    hareket(22, "MDC", 0, 1, 0);
    kartlariYaz(kartSayisi);

    Bench::Sonuc sonuc;
    M_CLCARD cari;
    // The same customer number is used by the bare SELECT further down, which has to find this
    // document's lines.
    cari.setDeger(L("LOGICALREF"), qint64(42));
    FaturaFisIslemleriTupBack b(nullptr, L("MU"), cari);
    // Builds the document outside the clock. The second argument is true here and false in the
    // timed adds, which are the ones reported with their checks on.
    for (int i = 1; i <= belgedeki; ++i)
        QCoro::waitFor(b.detayEkleTupGaz(kart(i), true, { .ses = false }));
    sonuc.denetle(b.bekleyenSatirlar().size() == 2 * belgedeki, L("every cylinder with its gas on the document"));

    QList<double> ekleme, gruplu, eklemeTaban, eklemeTekIslem, okumaTaban;
    for (int i = 0; i < tekrar; ++i) {
        // Fetched before the clock starts, so finding the card is not counted as part of the add.
        const QVariantMap k = kart(belgedeki + 1 + i);
        // Starts at a value other than the expected 0, so the check below passes on the add's own
        // answer.
        int r = -2;
        TupGazEkleSecenekleri s;
        s.ses = false;
        ekleme << Bench::sure([&] { r = QCoro::waitFor(b.detayEkleTupGaz(k, false, s)); });
        sonuc.denetle(r == 0, L("admitted"));
        sonuc.denetle(b.bekleyenSatirlar().size() == 2 * belgedeki + 2, L("its two lines written"));
        // The two lines as the add wrote them, every column but the key: the floor writes the same.
        QList<QSqlRecord> yazilan;
        {
            // The highest keys belong to the lines just added, newest first. They have to be
            // copied now, before the cylinder is removed again.
            QSqlQuery q(veritabani());
            q.exec(L("select * from M_ORDER_LINE order by PK_ID desc limit 2"));
            while (q.next()) {
                QSqlRecord rec = q.record();
                // Without its key, a copied line gets a new one when it is inserted. With it, the
                // second of the two floor writes could not be told from the document's lines by
                // key.
                rec.remove(rec.indexOf(L("PK_ID")));
                yazilan << rec;
            }
        }
        sonuc.denetle(yazilan.size() == 2
                && yazilan.value(0).value(L("TKK_ID")).toLongLong() == k.value(L("ID")).toLongLong(),
            L("the floor has the add's two lines"));
        // Takes both lines off again by serial number, so the grouped read and the next run find
        // the document at its starting size.
        QCoro::waitFor(b.detaySilTupGaz(k.value(L("SERI_NO")).toString()));

        FaturaFisIslemleriTupBack::GrupluDetaylar g;
        gruplu << Bench::sure([&] { g = QCoro::waitFor(b.getGrupluGirisCikisDetaylari(8)); });
        // The document's 1,000 lines must come back as 500 groups, the gas line joined to its
        // cylinder.
        sonuc.denetle(g.gruplar.size() == belgedeki, L("one group per cylinder"));

        QSqlQuery enSon = KavSql::calistir(veritabani(), L("select max(PK_ID) from M_ORDER_LINE"));
        enSon.next();
        // The highest key once the added lines are gone and before the floor writes. Lines above
        // it are the floor's, which is how the two deletes below spare the document.
        const qint64 sonAnahtar = enSon.value(0).toLongLong();
        // The statements' text is made before the clock starts: the floor only writes.
        QStringList metinler;
        // One statement per line, with its columns taken from the copied record, so the floor
        // writes the same columns as the add without a list kept here by hand.
        for (const QSqlRecord &rec : std::as_const(yazilan)) {
            QStringList adlar, yerler;
            for (int c = 0; c < rec.count(); ++c) {
                adlar << rec.fieldName(c);
                yerler << L("?");
            }
            metinler << L("insert into M_ORDER_LINE (%1) values (%2)").arg(adlar.join(u','), yerler.join(u','));
        }
        // The add stores each of its two lines with a commit of its own (a line is kept even
        // if the next one is refused), so the floor's two bare INSERTs commit one by one too.
        // The same two in one transaction are measured beside it, for what one commit saves.
        auto tabanYaz = [&](bool tekIslem) {
            QSqlDatabase &db = veritabani();
            // Without this call, SQLite commits each INSERT by itself.
            if (tekIslem)
                db.transaction();
            for (qsizetype n = 0; n < yazilan.size(); ++n) {
                QSqlQuery q(db);
                q.prepare(metinler.at(n));
                for (int c = 0; c < yazilan.at(n).count(); ++c)
                    q.addBindValue(yazilan.at(n).value(c));
                // The INSERT runs inside the argument of the check, so taking the check out would
                // take the write out with it.
                sonuc.denetle(q.exec(), L("the floor's insert"));
            }
            if (tekIslem)
                db.commit();
        };
        eklemeTaban << Bench::sure([&] { tabanYaz(false); });
        // Clears the first floor's lines, so that the second way of writing starts from the same
        // table. The delete after it does the same for the bare read.
        sql("delete from M_ORDER_LINE where PK_ID > ?", { sonAnahtar });
        eklemeTekIslem << Bench::sure([&] { tabanYaz(true); });
        sql("delete from M_ORDER_LINE where PK_ID > ?", { sonAnahtar });
        okumaTaban << Bench::sure([&] {
            QSqlQuery q(veritabani());
            q.prepare(L("select * from M_ORDER_LINE where CLIENTREF=? and ORDFICHEREF=? order by PK_ID desc"));
            q.addBindValue(42);
            // The key under which the pending customer document's lines are stored. Together with
            // the customer it limits the read to this document.
            q.addBindValue(BekleyenSatirlar::sabitKimlik(BekleyenTur::TupMusteri));
            q.exec();
            QList<QVariantMap> l;
            while (q.next()) {
                const QSqlRecord r = q.record();
                QVariantMap m;
                for (int c = 0; c < r.count(); ++c)
                    m.insert(r.fieldName(c), r.value(c));
                l << m;
            }
            // Runs inside the clock, but a size comparison costs next to nothing beside reading
            // 1,000 rows.
            sonuc.denetle(l.size() == 2 * belgedeki, L("the bare read sees the document"));
        });
    }
    const double pe = Bench::p95(ekleme), pg = Bench::p95(gruplu), pet = Bench::p95(eklemeTaban),
                 pot = Bench::p95(okumaTaban);
    std::printf("%d cards, %d cylinders on the document, %d runs\n", kartSayisi, belgedeki, tekrar);
    std::printf("one more cylinder, checks on: median %.1f ms, p95 %.1f ms; floor (the same two lines, bare INSERTs): median %.1f ms, "
                "p95 %.1f ms; ratio %.2f\n",
        Bench::medyan(ekleme), pe, Bench::medyan(eklemeTaban), pet, pet > 0 ? pe / pet : 0.0);
    // Reported for comparison and given no target, since the add itself commits line by line.
    const double ptek = Bench::p95(eklemeTekIslem);
    std::printf("  (the two INSERTs in one transaction: median %.1f ms, p95 %.1f ms; the add's p95 is %.2f times it)\n",
        Bench::medyan(eklemeTekIslem), ptek, ptek > 0 ? pe / ptek : 0.0);
    std::printf("grouped read: median %.1f ms, p95 %.1f ms; floor (bare SELECT): median %.1f ms, p95 %.1f ms; "
                "ratio %.2f\n",
        Bench::medyan(gruplu), pg, Bench::medyan(okumaTaban), pot, pot > 0 ? pg / pot : 0.0);
    std::printf("results checked: %s\n", sonuc.dogru ? "yes" : "NO");
    // Two kinds of target: a fixed limit of 60 ms for each operation, and twice the floor measured
    // in this run, which moves with the speed of the machine.
    sonuc.hedef(pe < 60, QStringLiteral("add p95 %1 ms < 60 ms").arg(pe, 0, 'f', 1));
    sonuc.hedef(pg < 60, QStringLiteral("grouped read p95 %1 ms < 60 ms").arg(pg, 0, 'f', 1));
    sonuc.hedef(pe <= 2 * pet, QStringLiteral("add within 2x the floor (%1)").arg(pet > 0 ? pe / pet : 0.0, 0, 'f', 2));
    sonuc.hedef(
        pg <= 2 * pot, QStringLiteral("grouped read within 2x the floor (%1)").arg(pot > 0 ? pg / pot : 0.0, 0, 'f', 2));
    // The program's exit code reflects the checks and the targets collected in sonuc.
    return sonuc.cikis();
}
