/*
 * Drives the single and multiple choice boxes through their pickers and checks the subtitle, the
 * ticks and the value handed back. Clicking a box, or calling its show method, opens a dialog; the
 * tests press its buttons by their text and close it with Tamam or Escape, and the result comes
 * back through the callback or the awaited task. The expected texts are Turkish, so a test that
 * loads another language has to load Turkish again before it ends.
 */
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KwMultipleSelectBox.h"
#include "KwSelectBox.h"
#include "KwTestYardimcisi.h"
#include "Static.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

class KwSecimKutulariTest : public QObject
{
    Q_OBJECT

    static QVariantList renkler()
    {
        return { QVariantMap { { "ID", 1 }, { "NAME", "Kırmızı" } }, QVariantMap { { "ID", 2 }, { "NAME", "Mavi" } },
            QVariantMap { { "ID", 3 }, { "NAME", "Yeşil" } } };
    }

    // Searches for QAbstractButton, so radio buttons and check boxes are found alike, while plain
    // push buttons drop out through isCheckable. The texts come in child order, which the
    // comparisons with a fixed list rely on.
    static QStringList isaretliler(QDialog *d)
    {
        QStringList l;
        for (auto *b : d->findChildren<QAbstractButton *>())
            if (b->isCheckable() && b->isChecked())
                l << b->text();
        return l;
    }

private Q_SLOTS:
    // Runs after each data row, also when a check has failed and returned early with the picker
    // still open. The dialog has to be gone before the next test asks for the open one.
    void cleanup()
    {
        for (QDialog *d : KwTest::acikDiyaloglar())
            d->done(QDialog::Rejected);
        QVERIFY(KwTest::diyalogKalmadi());
    }

    void altBaslik_data()
    {
        QTest::addColumn<QVariantList>("items");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("metin");
        QTest::newRow("match") << renkler() << QVariant(2) << "Mavi";
        QTest::newRow("no match") << renkler() << QVariant(9) << "Seçiniz";
        QTest::newRow("null value") << renkler() << QVariant() << "Seçiniz";
        QTest::newRow("same value twice: the first") << QVariantList { QVariantMap { { "ID", 1 }, { "NAME", "Bir" } },
            QVariantMap { { "ID", 1 }, { "NAME", "Bir'" } } }
                                                     << QVariant(1) << "Bir";
        // A matching row without NAME shows the word null and not the prompt: the value was found,
        // only its text is missing.
        QTest::newRow("missing text key") << QVariantList { QVariantMap { { "ID", 1 } } } << QVariant(1) << "null";
    }

    void altBaslik()
    {
        QFETCH(QVariantList, items);
        QFETCH(QVariant, value);
        QFETCH(QString, metin);
        // The static function and the label of a built box must agree, so both are held to the
        // same text.
        QCOMPARE(KwSelectBox::altBaslik(items, value, "ID", "NAME"), metin);
        KwSelectBox kutu("Renk", items, value, "ID", "NAME", nullptr);
        QCOMPARE(kutu.altBaslikEtiketi()->text(), metin);
    }

    void pasifKutuTiklanmaz()
    {
        KwSelectBox::Ayarlar a;
        a.active = false;
        KwSelectBox kutu("Renk", renkler(), 1, "ID", "NAME", nullptr, a);
        kutu.show();
        QTest::mouseClick(&kutu, Qt::LeftButton);
        // Lets the event loop run for a moment, so a picker that opens a little after the click
        // would be seen too.
        QTest::qWait(20);
        QVERIFY(KwTest::acikDiyaloglar().isEmpty());
    }

    void tekSecimDiyalogu_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("secilen");
        QTest::addColumn<bool>("tamam");
        QTest::addColumn<QVariant>("sonuc");
        // 9 is in none of the rows, so nothing is ticked, and closing must hand 9 back rather than
        // a null or the first row's value.
        QTest::newRow("closed without choice keeps value") << QVariant(9) << QString() << false << QVariant(9);
        // The box starts at 1; pressing Yeşil makes it 3, and Escape closes the picker without
        // undoing that.
        QTest::newRow("choice then outside counts") << QVariant(1) << QString("Yeşil") << false << QVariant(3);
        QTest::newRow("choice then ok") << QVariant(1) << QString("Mavi") << true << QVariant(2);
    }

    void tekSecimDiyalogu()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, secilen);
        QFETCH(bool, tamam);
        QFETCH(QVariant, sonuc);
        // A list and not a single value, so that the number of reports is compared too.
        QVariantList bildirilen;
        KwSelectBox kutu("Renk", renkler(), value, "ID", "NAME", [&](const QVariant &v) { bildirilen << v; });
        kutu.show();
        QTest::mouseClick(&kutu, Qt::LeftButton);
        QDialog *d = KwTest::acikDiyalog();
        QVERIFY(d);
        QVERIFY(KwTest::metinler(d).contains("Renk Seçiniz"));
        if (value == QVariant(9))
            QVERIFY(isaretliler(d).isEmpty());
        if (!secilen.isEmpty())
            QVERIFY(KwTest::butonaBas(secilen, d));
        if (tamam)
            QVERIFY(KwTest::butonaBas("Tamam", d));
        else
            QTest::keyClick(d, Qt::Key_Escape);
        // The report may come after the dialog has closed, so this waits for it with the event
        // loop running.
        QTRY_COMPARE(bildirilen, QVariantList { sonuc });
    }

    // The picker's title is one phrase of the chosen language around the box's title.
    void diyalogBasligi_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("Turkish") << "tr" << "Ödeme Planı" << "Ödeme Planı Seçiniz";
        QTest::newRow("English") << "en" << "Payment Plan" << "Choose Payment Plan";
    }
    // The loaded language outlives the test. The title is therefore read inside the block and
    // compared after Turkish is back: a failed QCOMPARE returns at once and would leave the later
    // tests in English.
    void diyalogBasligi()
    {
        QFETCH(QString, dil);
        QFETCH(QString, baslik);
        QFETCH(QString, beklenen);
        QVERIFY(Static::dilDosyasiYukle(dil));
        QString gorulen;
        {
            KwSelectBox kutu(baslik, renkler(), 1, "ID", "NAME", nullptr);
            // The dialog is already open when the call returns, so it can be looked up on the next
            // line.
            auto gorev = kutu.showSelectBoxWindows();
            QDialog *d = KwTest::acikDiyalog();
            QVERIFY(d);
            gorulen = d->findChild<QLabel *>("kwDiyalogBaslik")->text();
            QTest::keyClick(d, Qt::Key_Escape);
            // The task is run to its end while the box it belongs to still exists.
            bekle(std::move(gorev));
        }
        QVERIFY(Static::dilDosyasiYukle("tr"));
        QCOMPARE(gorulen, beklenen);
    }

    void ayniDegerliSatirlarIkisiDeIsaretli()
    {
        const QVariantList items { QVariantMap { { "ID", 1 }, { "NAME", "A" } },
            QVariantMap { { "ID", 1 }, { "NAME", "B" } }, QVariantMap { { "ID", 2 }, { "NAME", "C" } } };
        KwSelectBox kutu("X", items, 1, "ID", "NAME", nullptr);
        auto gorev = kutu.showSelectBoxWindows();
        QDialog *d = KwTest::acikDiyalog();
        // Ticks follow the value and not the position: A and B both carry 1, so both are on, which
        // a group that allows one button at a time would not show.
        QCOMPARE(isaretliler(d), (QStringList { "A", "B" }));
        QTest::keyClick(d, Qt::Key_Escape);
        QCOMPARE(bekle(std::move(gorev)), QVariant(1));
    }

    void cokluAltBaslik_data()
    {
        QTest::addColumn<QVariantList>("secili");
        QTest::addColumn<QString>("metin");
        QTest::newRow("none chosen") << QVariantList {} << "Parametre Seçilmedi";
        // Chosen as 3, 1 but shown as 1, 3: the text follows the items and not the order of
        // choosing.
        QTest::newRow("in items order") << QVariantList { 3, 1 } << "Kırmızı, Yeşil";
        // The text for an empty choice depends on the chosen list being empty. Here the list holds
        // 7, which matches no row, so the result is an empty string.
        QTest::newRow("nothing matches") << QVariantList { 7 } << "";
    }

    void cokluAltBaslik()
    {
        QFETCH(QVariantList, secili);
        QFETCH(QString, metin);
        QCOMPARE(KwMultipleSelectBox::altBaslik(renkler(), secili, "ID", "NAME"), metin);
    }

    // The box gets the address of the caller's list and edits it while the picker is open: 1, then
    // 1 and 2, then 2 alone. The list must outlive the box.
    void cokluSecimCagiraninListesiniDuzenler()
    {
        QVariantList secili { 1 };
        QVariantList bildirilen;
        KwMultipleSelectBox kutu(
            "Renkler", "ID", "NAME", nullptr, renkler(), &secili, [&](const QVariantList &l) { bildirilen = l; });
        kutu.show();
        QTest::mouseClick(&kutu, Qt::LeftButton);
        QDialog *d = KwTest::acikDiyalog();
        QVERIFY(d);
        QCOMPARE(isaretliler(d), QStringList { "Kırmızı" });
        QVERIFY(KwTest::butonaBas("Mavi", d));
        QCOMPARE(secili, (QVariantList { 1, 2 })); // the caller's own list, at once
        QVERIFY(KwTest::butonaBas("Kırmızı", d));
        QCOMPARE(secili, QVariantList { 2 });
        QTest::keyClick(d, Qt::Key_Escape); // outside: same as the button
        QTRY_COMPARE(bildirilen, QVariantList { 2 });
    }

    // Follows the select-all box through two openings. Pressing it while 1, 2 and 3 are already
    // chosen must not double them: after Mavi is taken out the result is 1 and 3 with no repeats.
    // Taking one row out also turns the box off.
    void tumunuSec()
    {
        QVariantList secili { 1, 2, 3 };
        QVariantList bildirilen;
        KwMultipleSelectBox kutu(
            "Renkler", "ID", "NAME", nullptr, renkler(), &secili, [&](const QVariantList &l) { bildirilen = l; }, true);
        auto gorev = kutu.showSelectBox();
        QDialog *d = KwTest::acikDiyalog();
        auto *hepsi = d->findChild<QCheckBox *>("tumunuSec");
        QVERIFY(hepsi);
        QVERIFY(!hepsi->isChecked()); // not worked out from the list at opening
        QVERIFY(KwTest::butonaBas("Tümünü Seç", d));
        QVERIFY(hepsi->isChecked());
        QVERIFY(KwTest::butonaBas("Mavi", d));
        QVERIFY(!hepsi->isChecked());
        QVERIFY(KwTest::butonaBas("Tamam", d));
        QCOMPARE(bekle(std::move(gorev)), (QVariantList { 1, 3 }));
        QVERIFY(!kutu.selectAll());

        auto ikinci = kutu.showSelectBox();
        d = KwTest::acikDiyalog();
        QVERIFY(KwTest::butonaBas("Tümünü Seç", d));
        // The first press takes all three rows, the second lets them go, so the 1 and 3 from the
        // first opening are gone too.
        QVERIFY(KwTest::butonaBas("Tümünü Seç", d));
        QCOMPARE(isaretliler(d), QStringList());
        QVERIFY(KwTest::butonaBas("Tamam", d));
        QCOMPARE(bekle(std::move(ikinci)), QVariantList());
    }
};

// Q_OBJECT stands in a .cpp file here, so the moc output has to be included below the class;
// without it the meta-object would be undefined.
KAV_TEST(KwSecimKutulariTest)
#include "tst_KwSecimKutulariTest.moc"
