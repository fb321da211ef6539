/*
 * Checks how BllStokFis gathers count lines, turns them into slips and sends these to the service.
 * Lines first wait under the pending id -98; syncStokFisIslemleri makes a slip of type 98 from
 * those of one code and posts it with its warehouses. The tests follow that path through success,
 * refusal and a cut connection, looking at the request forms on one side and at the rows left in
 * M_ORDER_FICHE and M_ORDER_LINE on the other. Code 1 from the service is success and 99 a
 * refusal.
 */
#include "BllSiparisBaslik.h"
#include "BllStokFis.h"
#include "DiyalogKaydi.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QTest>
#include <memory>

namespace {

const QString yol = QStringLiteral("/api/Belge/SayimGirisCikisIslemleri");

// The VAT of 18 is there on purpose: a count line must be stored with 0, which would prove nothing
// if the item had none.
QVariantMap urun(qint64 id)
{
    return { { L("LOGICALREF"), id }, { L("UNITLINEREF"), 1 }, { L("NAME"), L("Un") }, { L("VAT"), 18.0 },
        { L("CIKIS"), 0.0 } };
}

// Counts the rows that meet the condition; the default condition holds for the whole table.
int say(const QString &tablo, const QString &kosul = L("1=1"), const QVariantList &d = {})
{
    return BaseRepository(tablo).getAllWithSpecificQuery(kosul, d, false).size();
}

} // namespace

class StokFisTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_servis;

    // Reads the slips out of the latest request on the path. At least one request must have been
    // made, as `last` has no answer for an empty list.
    QVariantList gonderilen() const
    {
        return KavJson::parse(m_servis->isteklerYolu(yol).last().form.value(L("sayim_fisleri")).toUtf8()).toList();
    }

private Q_SLOTS:
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        KavLocalStorage depo;
        depo.storageServisBilgisiEkle({ { L("Adres"), m_servis->adres() } });
        depo.setLocalStorageString(L("personel"), L(R"({"ID":5,"WAREHOUSE_REF":3})"));
        Static::baglantiDurumuNotifier().setValue(true);
    }
    void cleanup()
    {
        m_servis.reset();
        m_ortam.reset();
    }

    void sayimSatiri()
    {
        BllStokFis f;
        QCOMPARE(bekle(f.sayimDetayEkle(urun(1), 2, 51)).kod(), 1);
        // The same item under the same code adds to the line already there: 2 and 3 give one line
        // of 5, not two lines.
        QCOMPARE(bekle(f.sayimDetayEkle(urun(1), 3, 51)).kod(), 1);
        const auto l = BaseRepository(L("M_ORDER_LINE")).getAll();
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.first().value(L("AMOUNT")).toDouble(), 5.0);
        QCOMPARE(l.first().value(L("VAT")).toDouble(), 0.0);
        QCOMPARE(l.first().value(L("PRICE")).toDouble(), 0.0);
        // -98 is the pending id of a line that has no slip yet, and -1 stands for no customer.
        QCOMPARE(l.first().value(L("ORDFICHEREF")).toLongLong(), qint64(-98));
        QCOMPARE(l.first().value(L("LINETYPE")).toLongLong(), qint64(4));
        QCOMPARE(l.first().value(L("CLIENTREF")).toLongLong(), qint64(-1));
    }

    // A successful send removes exactly the slips it carried; a failed one keeps all.
    void gonderim()
    {
        BllStokFis f;
        bekle(f.sayimDetayEkle(urun(1), 2, 11));
        // This line has another code, so the first send, for code 11, must leave it pending.
        bekle(f.sayimDetayEkle(urun(2), 4, 12));
        m_servis->sonucVer(yol, 99, QVariant(), L("hata"));
        // Of the four texts the third ends up as DOCODE and the fourth as FICHENO. The send is
        // refused, yet the slip has been made and stays in the table.
        QVERIFY(!bekle(f.syncStokFisIslemleri(3, 3, 11, LINE_DETAILS(), { L("a"), L("b"), L("D1"), L("F1") })));
        QCOMPARE(say(L("M_ORDER_FICHE"), L("M_TYPE=98")), 1);
        QCOMPARE(gonderilen().size(), 1);
        const QVariantMap ilk = gonderilen().first().toMap();
        QCOMPARE(ilk.value(L("ORDER_FICHE")).toMap().value(L("FICHENO")).toString(), L("F1"));
        QCOMPARE(ilk.value(L("ORDER_FICHE")).toMap().value(L("DOCODE")).toString(), L("D1"));
        QCOMPARE(ilk.value(L("ORDER_FICHE")).toMap().value(L("CLIENTREF")).toLongLong(), qint64(-1));
        QCOMPARE(ilk.value(L("ORDER_DETAILS")).toList().size(), 1);
        const auto istek = m_servis->isteklerYolu(yol).last();
        QCOMPARE(istek.form.value(L("kaynak_depo")), L("3"));
        QCOMPARE(istek.form.value(L("hedef_depo")), L("3"));

        // the kept slip goes again alone, as it first went; the code-12 slip of other
        // warehouses goes in a request of its own; both leave once taken
        m_servis->sonucVer(yol, 1);
        // This call names warehouses 5 and 6 and code 12, but the slip kept from before must still
        // go with its own 3 and 3.
        QVERIFY(bekle(f.syncStokFisIslemleri(5, 6, 12, LINE_DETAILS())));
        const auto istekler = m_servis->isteklerYolu(yol);
        // One refused request, its repeat with an identical form, and one for the new slip.
        QCOMPARE(istekler.size(), 3);
        QCOMPARE(istekler.at(1).form, istek.form);
        const QVariantList yeni = KavJson::parse(istekler.at(2).form.value(L("sayim_fisleri")).toUtf8()).toList();
        QCOMPARE(yeni.size(), 1);
        QCOMPARE(yeni.first().toMap().value(L("ORDER_FICHE")).toMap().value(L("TRCODE")).toLongLong(), qint64(12));
        QCOMPARE(istekler.at(2).form.value(L("kaynak_depo")), L("5"));
        QCOMPARE(istekler.at(2).form.value(L("hedef_depo")), L("6"));
        QCOMPARE(say(L("M_ORDER_FICHE")), 0);
        QCOMPARE(say(L("M_ORDER_LINE")), 0);
    }

    // A kept form whose slip was removed meanwhile never goes for the slip that gets its
    // number next.
    void eskiFormYeniFiseGitmez()
    {
        BllStokFis f;
        bekle(f.sayimDetayEkle(urun(1), 2, 11));
        // The connection is cut, so the send fails without an answer, and the slip is kept
        // together with the form it went with.
        m_servis->arizaEkle(FakeService::Ariza::BaglantiKes);
        QVERIFY(!bekle(f.syncStokFisIslemleri(3, 3, 11, LINE_DETAILS())));
        const qint64 eski = BaseRepository(L("M_ORDER_FICHE")).getAll().first().value(L("PK_ID")).toLongLong();
        // Emptying the tables frees the slip's number, which the next slip then gets again.
        BaseRepository(L("M_ORDER_LINE")).execRawQuery(L("delete from M_ORDER_LINE"), {});
        BaseRepository(L("M_ORDER_FICHE")).execRawQuery(L("delete from M_ORDER_FICHE"), {});
        bekle(f.sayimDetayEkle(urun(2), 4, 12));
        m_servis->sonucVer(yol, 1);
        QVERIFY(bekle(f.syncStokFisIslemleri(5, 6, 12, LINE_DETAILS())));
        const auto istek = m_servis->isteklerYolu(yol).last();
        QCOMPARE(istek.form.value(L("hedef_depo")), L("6"));
        const QVariantMap fis = gonderilen().first().toMap().value(L("ORDER_FICHE")).toMap();
        // Shows that the number really was reused; otherwise the test would pass without meeting
        // the case it is about.
        QCOMPARE(fis.value(L("PK_ID")).toLongLong(), eski);
        QCOMPARE(fis.value(L("TRCODE")).toLongLong(), qint64(12));
    }

    // Documents of other kinds and pending lines of other codes stay.
    void baskaBelgelerKalir()
    {
        // An unsent document with the same code 11 but of type 2; the match on type has to keep it
        // out.
        BaseRepository(L("M_ORDER_FICHE"))
            .insertOrUpdate({ { L("M_TYPE"), 2 }, { L("TRCODE"), 11 }, { L("IS_SYNC"), 0 } }, true);
        BllStokFis f;
        bekle(f.sayimDetayEkle(urun(1), 2, 11));
        bekle(f.sayimDetayEkle(urun(2), 1, 50));
        // a customer's filling line of the same code under the same pending id
        BaseRepository(L("M_ORDER_LINE"))
            .insertOrUpdate({ { L("ORDFICHEREF"), -98 }, { L("TRCODE"), 11 }, { L("CLIENTREF"), 42 }, { L("STOCKREF"), 3 } }, true);
        m_servis->sonucVer(yol, 1);
        QVERIFY(bekle(f.syncStokFisIslemleri(3, 0, 11, LINE_DETAILS())));
        // The one slip left is the document of type 2; the count slip is gone. The two lines
        // checked next differ from the sent one by code and by customer.
        QCOMPARE(say(L("M_ORDER_FICHE")), 1);
        QCOMPARE(say(L("M_ORDER_LINE"), L("ORDFICHEREF=-98 and TRCODE=50")), 1);
        QCOMPARE(say(L("M_ORDER_LINE"), L("ORDFICHEREF=-98 and CLIENTREF=42")), 1);
    }

    // Zeroing a warehouse reports success only when both slips were taken; a refused send
    // says so and keeps the slips for the next try.
    void depoSifirlama_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("mesaj");
        // How many slips must still be in the table afterwards: none once both were taken, both
        // after a refusal.
        QTest::addColumn<int>("kalanFis");
        QTest::newRow("both taken") << 1 << L("Bilgi|İşlem Tamamlandı.") << 0;
        QTest::newRow("refused") << 99 << L("Uyarı|Bir hata oluştu.") << 2;
    }
    void depoSifirlama()
    {
        QFETCH(int, kod);
        QFETCH(int, kalanFis);
        DiyalogKaydi *d = DiyalogKaydi::kur();
        // The answer given to the radio dialog equals the NR of the warehouse stored next.
        d->radyoCevabi = 3;
        BaseRepository(L("M_WAREHOUSE")).insertOrUpdate({ { L("NR"), 3 }, { L("NAME"), L("Merkez") } }, true);
        QVariantMap artan = urun(1);
        // One item has a positive stock and the other a negative one, so zeroing needs two slips,
        // one for each direction.
        artan.insert(L("OZEL_ALAN1"), L("5"));
        QVariantMap eksilen = urun(2);
        eksilen.insert(L("OZEL_ALAN1"), L("-2"));
        m_servis->sonucVer(L("/api/Malzeme/StokDepoDurum"), 1, QVariantList { artan, eksilen });
        m_servis->sonucVer(yol, kod, QVariant(), L("hata"));
        BllStokFis f;
        bekle(f.stokSifirlamaIslemleri());
        // The closing message may come after the call has returned, so the test waits until the
        // last dialog is no longer a question.
        QTRY_VERIFY(!d->kayitlar.isEmpty() && !d->kayitlar.last().soru);
        // QTEST reads the expected text from the data column itself, which is why "mesaj" is not
        // fetched above.
        QTEST(d->metinler().last(), "mesaj");
        // each slip in a request of its own; a refused first slip is tried again with the second
        QCOMPARE(m_servis->isteklerYolu(yol).size(), kod == 1 ? 2 : 3);
        QCOMPARE(say(L("M_ORDER_FICHE"), L("M_TYPE=98")), kalanFis);
        KavDiyalog::ayarla(nullptr);
    }

    // The document push leaves count slips to their own road.
    void belgeGonderimiSayimFisiniAlmaz()
    {
        // Both slips are unsent, one a count slip of code 51 and one a document of type 1; the
        // list to be pushed must hold the second alone.
        BllStokFis f;
        bekle(f.stokFisiOlustur(51, LINE_DETAILS()));
        BaseRepository(L("M_ORDER_FICHE")).insertOrUpdate({ { L("M_TYPE"), 1 }, { L("IS_SYNC"), 0 } }, true);
        const QVariantList belgeler = BllSiparisBaslik().gonderilecekBelgeler(false);
        QCOMPARE(belgeler.size(), 1);
        QCOMPARE(belgeler.first().toMap().value(L("ORDER_FICHE")).toMap().value(L("M_TYPE")).toLongLong(), qint64(1));
    }
};

KAV_TEST(StokFisTest)
#include "tst_StokFisTest.moc"
