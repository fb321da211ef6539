/*
 * Tests for the small form controls: the drop-down field, the check box row, the button, the
 * padded row and the outlined pad button. Each test builds a control directly, acts on its inner
 * Qt widget with clicks, keys or an emitted signal, and compares what the callback received with
 * what the control shows. The drop-down tests also watch the caller's item list, since the field
 * may add its "Seçiniz" row to that very list.
 */
#include "KavTestRegistry.h"
#include "KwButton.h"
#include "KwCheckBoxFormField.h"
#include "KwDropdownButtonFormField.h"
#include "KwIkon.h"
#include "KwOutlineButtonPad.h"
#include "KwPadRow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTest>

class KwFormKontrolleriTest : public QObject
{
    Q_OBJECT

    static KwDropdownButtonFormField::Ayarlar satirAyari(bool seciniz)
    {
        // Rows are maps here: "ID" is the value that gets reported and "AD" the text that is
        // shown. Tests with plain values switch notObjectList on afterwards.
        KwDropdownButtonFormField::Ayarlar a;
        a.dataItemValue = "ID";
        a.dataItemText = "AD";
        a.secinizEklensin = seciniz;
        return a;
    }

    static QStringList metinler(QComboBox *k)
    {
        QStringList l;
        for (int i = 0; i < k->count(); ++i)
            l << k->itemText(i);
        return l;
    }

private Q_SLOTS:
    // The placeholder goes into the caller's own list, so two rows become three. A second field
    // built on the same list must find the -1 row and leave the count at 3, or each rebuild of a
    // screen would add another.
    void secinizBirKezEklenir()
    {
        QVariantList items { QVariantMap { { "ID", 1 }, { "AD", "Nakit" } },
            QVariantMap { { "ID", 2 }, { "AD", "Kredi" } } };
        KwDropdownButtonFormField ilk(QVariant(), items, nullptr, satirAyari(true));
        QCOMPARE(items.size(), 3);
        QCOMPARE(items.first().toMap().value("ID").toString(), QString("-1"));
        QCOMPARE(metinler(ilk.kutu()), (QStringList { "Seçiniz", "Nakit", "Kredi" }));
        KwDropdownButtonFormField ikinci(QVariant(), items, nullptr, satirAyari(true));
        QCOMPARE(items.size(), 3);
        QCOMPARE(ikinci.kutu()->count(), 3);
    }

    // Three reasons for adding nothing: a row with -1 is already there, the items are plain values
    // rather than maps, or the setting is off.
    void secinizEklenmeyenDurumlar_data()
    {
        QTest::addColumn<QVariantList>("items");
        QTest::addColumn<bool>("notObjectList");
        QTest::addColumn<bool>("seciniz");
        QTest::newRow("already has -1") << QVariantList { QVariantMap { { "ID", "-1" }, { "AD", "Hiçbiri" } } } << false
                                        << true;
        QTest::newRow("plain values") << QVariantList { 2023, 2024 } << true << true;
        QTest::newRow("flag off") << QVariantList { QVariantMap { { "ID", 1 }, { "AD", "A" } } } << false << false;
    }

    void secinizEklenmeyenDurumlar()
    {
        QFETCH(QVariantList, items);
        QFETCH(bool, notObjectList);
        QFETCH(bool, seciniz);
        auto a = satirAyari(seciniz);
        a.notObjectList = notObjectList;
        // The size is taken before the field is built, because the constructor can lengthen the
        // list.
        const auto once = items.size();
        KwDropdownButtonFormField alan(QVariant(), items, nullptr, a);
        QCOMPARE(items.size(), once);
        QCOMPARE(alan.kutu()->count(), once);
    }

    void duzDegerlerMetinOlarakBildirilir()
    {
        QVariantList items { 2023, 2024 };
        QString bildirilen;
        auto a = satirAyari(false);
        a.notObjectList = true;
        // The starting value is the number 2023, yet both the rows and the report are text, so the
        // value has to match its row across types.
        KwDropdownButtonFormField alan(
            2023, items, [&](const QString &v) { bildirilen = v; }, a);
        QCOMPARE(metinler(alan.kutu()), (QStringList { "2023", "2024" }));
        QCOMPARE(alan.kutu()->currentText(), QString("2023"));
        alan.show();
        alan.kutu()->setFocus();
        // One step down moves from 2023 to 2024, and the key press counts as a user's choice, so
        // the callback runs.
        QTest::keyClick(alan.kutu(), Qt::Key_Down);
        QCOMPARE(bildirilen, QString("2024"));
    }

    void secimYoksaBosGosterirSecinizEksiBirBildirir()
    {
        QVariantList items { QVariantMap { { "ID", 1 }, { "AD", "Nakit" } } };
        QStringList bildirilen;
        KwDropdownButtonFormField alan(
            QVariant(), items, [&](const QString &v) { bildirilen << v; }, satirAyari(true));
        // With no value the box shows no row at all, although the placeholder sits at index 0.
        QCOMPARE(alan.kutu()->currentIndex(), -1);
        // Emitting activated by hand acts as a user picking row 0. The current index is not
        // touched, and the callback gets the placeholder's "-1".
        Q_EMIT alan.kutu()->activated(0);
        QCOMPARE(bildirilen, QStringList { "-1" });
        // A chosen value shows its row.
        KwDropdownButtonFormField secili(1, items, nullptr, satirAyari(true));
        QCOMPARE(secili.kutu()->currentText(), QString("Nakit"));
    }

    void anahtarSatiriKendiniDegistirmez()
    {
        QList<bool> bildirilen;
        KwCheckBoxFormField satir(
            KwIkon::ikon(KwIkon::bilgi, Qt::black), "Otomatik", false, [&](bool v) { bildirilen << v; });
        satir.show();
        // The click is aimed 6 pixels from the left edge at mid-height, to land on the indicator
        // rather than in empty space beside it.
        QTest::mouseClick(satir.anahtar(), Qt::LeftButton, {}, QPoint(6, satir.anahtar()->height() / 2));
        QTest::mouseClick(satir.baslik(), Qt::LeftButton);
        // The row only asks for a change. Both clicks report true because the value is still false
        // after the first; had the switch flipped itself, the second would have reported false.
        QCOMPARE(bildirilen, (QList<bool> { true, true }));
        QVERIFY(!satir.anahtar()->isChecked());
        QCOMPARE(satir.baslik()->property("kwSecili").toBool(), false);
        satir.setValue(true);
        QVERIFY(satir.anahtar()->isChecked());
        QCOMPARE(satir.baslik()->property("kwSecili").toBool(), true);
        // The owner has now set the value to true, so the same click asks for false.
        QTest::mouseClick(satir.baslik(), Qt::LeftButton);
        QCOMPARE(bildirilen.last(), false);
    }

    // The last column is the number of callback runs expected from one click; being filled or
    // outlined must make no difference to it.
    void butonYalnizEtkinkenCalisir_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("elevated");
        QTest::addColumn<int>("calisma");
        QTest::newRow("filled enabled") << true << true << 1;
        QTest::newRow("outlined enabled") << true << false << 1;
        QTest::newRow("disabled") << false << true << 0;
    }

    void butonYalnizEtkinkenCalisir()
    {
        QFETCH(bool, enabled);
        QFETCH(bool, elevated);
        QFETCH(int, calisma);
        int sayac = 0;
        KwButton b({ elevated, "Kaydet", QIcon(), QString(), [&] { ++sayac; }, enabled });
        b.show();
        QTest::mouseClick(&b, Qt::LeftButton);
        QCOMPARE(sayac, calisma);
        // A disabled button stays enabled as a widget and merely ignores the click, so Qt does not
        // grey it out.
        QVERIFY(b.isEnabled()); // keeps its normal look
        QCOMPARE(b.property("kwTur").toString(), elevated ? QString("dolu") : QString("cizgili"));
    }

    // Gaps stand only between elements: three elements have two, one has none, and zero elements
    // must give 0 rather than -1.
    void padRowBosluklari_data()
    {
        QTest::addColumn<int>("adet");
        QTest::addColumn<int>("bosluk");
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("one") << 1 << 0;
        QTest::newRow("three") << 3 << 2;
    }

    void padRowBosluklari()
    {
        QFETCH(int, adet);
        QFETCH(int, bosluk);
        QList<QWidget *> elemanlar;
        for (int i = 0; i < adet; ++i)
            elemanlar << new QLabel(QString::number(i));
        KwPadRow satir(elemanlar);
        QCOMPARE(KwPadRow::boslukSayisi(adet), bosluk);
        auto *l = satir.widget()->layout();
        int bulunan = 0;
        // Only spacers of exactly the gap's width are counted, so other layout items do not
        // disturb the result. The count from the real layout is then held against the same figure
        // that boslukSayisi() gives.
        for (int i = 0; i < l->count(); ++i)
            if (auto *s = l->itemAt(i)->spacerItem(); s && s->sizeHint().width() == KwPadRow::bosluk)
                ++bulunan;
        QCOMPARE(bulunan, bosluk);
        QCOMPARE(satir.elemanlar().size(), adet);
    }

    void outlinePadBasinca()
    {
        int sayac = 0;
        KwOutlineButtonPad pad(QIcon(), "Nakit", Qt::darkGreen, [&] { ++sayac; });
        pad.show();
        QTest::mouseClick(pad.buton(), Qt::LeftButton);
        QCOMPARE(sayac, 1);
        // The 5 pixel bottom margin belongs to the pad's own layout, outside the button.
        QCOMPARE(pad.layout()->contentsMargins().bottom(), 5);
    }
};

KAV_TEST(KwFormKontrolleriTest)
#include "tst_KwFormKontrolleriTest.moc"
