/*
 * Drives a search bar, a slidable list row and a small card with synthetic mouse and key events,
 * then compares what their callbacks recorded with what was expected. The bar and the row are
 * built from an Ayarlar struct filled beforehand, whose lambdas capture locals of the test by
 * reference. Those locals are declared first, so they outlive the widget that calls into them. A
 * slot ending in _data supplies the rows for the slot of the same name without that ending.
 */
#include "KavTestRegistry.h"
#include "KwIkon.h"
#include "KwSearchBar.h"
#include "KwSlidableListView.h"
#include "KwSmallCard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

class KwListeKontrolleriTest : public QObject
{
    Q_OBJECT

    // Drags with the button held, as a pointer would.
    static void surukle(QWidget *w, QPoint bas, QPoint son)
    {
        // Positions are local to w and mapped to global anew for each event, so a shift of w
        // during the drag is included. sendEvent delivers synchronously: each step has been
        // handled before the next is sent.
        auto gonder = [w](QEvent::Type t, QPoint p, Qt::MouseButtons tuslar) {
            QMouseEvent e(t, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::LeftButton, tuslar, Qt::NoModifier);
            QCoreApplication::sendEvent(w, &e);
        };
        gonder(QEvent::MouseButtonPress, bas, Qt::LeftButton);
        // A stop at the midpoint gives the widget two moves: from x 300 to 100 it sees 200, then
        // 100.
        gonder(QEvent::MouseMove, (bas + son) / 2, Qt::LeftButton);
        gonder(QEvent::MouseMove, son, Qt::LeftButton);
        // The buttons argument is the state after the event, so the release reports none held.
        gonder(QEvent::MouseButtonRelease, son, Qt::NoButton);
    }

private Q_SLOTS:
    void aramaButonuVeEnter_data()
    {
        // The option travels as a QVariant so that a row can leave it out: an invalid one means
        // the field is not assigned and the bar's default is what gets tested.
        QTest::addColumn<QVariant>("submitOnSearchIcon");
        QTest::addColumn<QStringList>("butondan");
        QTest::newRow("absent: button does nothing") << QVariant() << QStringList();
        QTest::newRow("false") << QVariant(false) << QStringList();
        QTest::newRow("true submits") << QVariant(true) << QStringList { "kalem" };
    }

    void aramaButonuVeEnter()
    {
        QFETCH(QVariant, submitOnSearchIcon);
        QFETCH(QStringList, butondan);
        QStringList gonderilen, degisen;
        KwSearchBar::Ayarlar a;
        a.onSubmit = [&](const QString &t) { gonderilen << t; };
        a.onChanged = [&](const QString &t) { degisen << t; };
        if (submitOnSearchIcon.isValid())
            a.submitOnSearchIcon = submitOnSearchIcon.toBool();
        KwSearchBar bar(a);
        bar.show();
        QCOMPARE(bar.alan()->placeholderText(), QString("Aranacak kelimeyi giriniz"));
        QTest::keyClicks(bar.alan(), "kalem");
        // onChanged fires once for each typed letter, and "kalem" has five.
        QCOMPARE(degisen.size(), 5);
        QVERIFY(bar.araButonu());
        QTest::mouseClick(bar.araButonu(), Qt::LeftButton);
        QCOMPARE(gonderilen, butondan);
        // Without this the "true submits" row would still hold the button's entry, and the Enter
        // check below would see two.
        gonderilen.clear();
        QTest::keyClick(bar.alan(), Qt::Key_Return);
        // Enter submits in all three rows, whatever the icon option says.
        QCOMPARE(gonderilen, QStringList { "kalem" });
    }

    void ikonlarSuffixYerine()
    {
        QStringList basilan;
        KwSearchBar::Ayarlar a;
        a.icons = { { KwIkon::ikon(KwIkon::filtre, Qt::black), Qt::black, "filtre" },
            { KwIkon::ikon(KwIkon::sil, Qt::red), Qt::red, "temizle" } };
        a.onIconPressed = [&](const QString &id) { basilan << id; };
        // QPointer becomes null if the label is deleted, so the check below accepts both outcomes:
        // the bar destroyed the unused suffix, or kept it hidden.
        QPointer<QLabel> suffix = new QLabel("son");
        a.suffix = suffix;
        a.prefix = new QLabel("ön");
        KwSearchBar bar(a);
        bar.show();
        QVERIFY(!suffix || !suffix->isVisibleTo(&bar));
        QVERIFY(!bar.araButonu()); // the prefix takes its place
        // The buttons are found by object name, which equals the icon's id. They are clicked in
        // the reverse of their order in the list, so the recorded ids must come from the button
        // pressed and not from its position.
        QTest::mouseClick(bar.findChild<QToolButton *>("temizle"), Qt::LeftButton);
        QTest::mouseClick(bar.findChild<QToolButton *>("filtre"), Qt::LeftButton);
        QCOMPARE(basilan, (QStringList { "temizle", "filtre" }));
    }

    void altBosluk_data()
    {
        QTest::addColumn<bool>("asCard");
        // Absent and 0 are different cases: a card without a value gets 10, while an explicit 0
        // gives 0.
        QTest::addColumn<QVariant>("bottomMargin");
        QTest::addColumn<int>("bosluk");
        QTest::newRow("card, absent") << true << QVariant() << 10;
        QTest::newRow("card, 0") << true << QVariant(0) << 0;
        QTest::newRow("card, 4") << true << QVariant(4) << 4;
        // The value 12 must have no effect here, since the margin applies to the card look only.
        QTest::newRow("strip ignores it") << false << QVariant(12) << 0;
    }

    void altBosluk()
    {
        QFETCH(bool, asCard);
        QFETCH(QVariant, bottomMargin);
        QFETCH(int, bosluk);
        KwSearchBar::Ayarlar a;
        a.asCard = asCard;
        if (bottomMargin.isValid())
            a.bottomMargin = bottomMargin.toInt();
        KwSearchBar bar(a);
        QCOMPARE(bar.contentsMargins().bottom(), bosluk);
        QCOMPARE(bar.objectName(), asCard ? QString("kwSearchBarKart") : QString("kwSearchBarSerit"));
    }

    void eylemsizSatirAcilmazDokunmaGecer()
    {
        QVariantMap dokunulan;
        KwSlidableListView::Ayarlar a;
        a.rows = { QVariantMap { { "ID", 1 } }, QVariantMap { { "ID", 2 } } };
        // Index 1 picks the second row, so the tap has to report ID 2. If onTap never ran, the
        // empty map would give 0.
        a.index = 1;
        a.child = new QLabel("satır");
        a.onTap = [&](const QVariantMap &r) { dokunulan = r; };
        KwSlidableListView satir(a);
        satir.resize(400, 50);
        satir.show();
        // A drag of 280 px across a 400 px row would be ample to open a side, but neither side has
        // actions, so the row stays closed.
        surukle(satir.icerik(), QPoint(20, 20), QPoint(300, 20));
        QCOMPARE(satir.acik(), KwSlidableListView::Kenar::kapali);
        QTest::mouseClick(satir.icerik(), Qt::LeftButton);
        QCOMPARE(dokunulan.value("ID").toInt(), 2);
    }

    // A button inside the row does only its own work; a tap beside it opens the row.
    void satirdakiButonSatiriAcmaz()
    {
        int dokunma = 0;
        int basildi = 0;
        auto *icerik = new QWidget;
        auto *l = new QHBoxLayout(icerik);
        auto *dugme = new QPushButton("Üret");
        l->addWidget(dugme);
        auto *yazi = new QLabel("Reçete");
        // The stretch of 1 hands the spare width to the label, leaving the button at its own size
        // beside it.
        l->addWidget(yazi, 1);
        QObject::connect(dugme, &QPushButton::clicked, [&basildi] { ++basildi; });
        KwSlidableListView::Ayarlar a;
        a.rows = { QVariantMap { { "ID", 1 } } };
        a.child = icerik;
        a.onTap = [&dokunma](const QVariantMap &) { ++dokunma; };
        KwSlidableListView satir(a);
        satir.resize(400, 60);
        satir.show();
        QVERIFY(QTest::qWaitForWindowExposed(&satir));
        QTest::mouseClick(dugme, Qt::LeftButton);
        QCOMPARE(basildi, 1);
        QCOMPARE(dokunma, 0);
        // A plain QLabel does not consume the press, so the click can go on to the row, whereas
        // the button above kept its click to itself.
        QTest::mouseClick(yazi, Qt::LeftButton);
        QCOMPARE(dokunma, 1);
        QCOMPARE(basildi, 1);
    }

    void eylemButonuOnceCagirirSonraKapatir()
    {
        QList<QPair<int, QString>> eylemler;
        KwSlidableListView::Ayarlar a;
        a.rows = { QVariantMap { { "ID", 7 } } };
        a.child = new QLabel("satır");
        a.endActions = QList<KwSlidableListView::Eylem> { { Qt::red, QIcon(), "Sil", "sil" },
            { Qt::blue, QIcon(), "Düzenle", "duzenle" } };
        // The callback needs the row, but the row is built from the options that hold the
        // callback. The pointer breaks this circle and is set before any event is sent.
        KwSlidableListView *satirP = nullptr;
        a.onAction = [&](const QVariantMap &r, const QString &id) {
            eylemler << qMakePair(r.value("ID").toInt(), id);
            // A failing QCOMPARE returns from the lambda only; the test is marked as failed but
            // the rest of the slot still runs.
            QCOMPARE(satirP->acik(), KwSlidableListView::Kenar::son); // still open while it starts
        };
        KwSlidableListView satir(a);
        satirP = &satir;
        satir.resize(400, 50);
        satir.show();
        surukle(satir.icerik(), QPoint(300, 20), QPoint(100, 20));
        QCOMPARE(satir.acik(), KwSlidableListView::Kenar::son);
        // The open side takes half the row: 400 / 2 = 200, so the content sits at -200. Two
        // actions share that, 100 px each.
        QCOMPARE(satir.icerik()->x(), -200);
        auto *sil = satir.findChild<QToolButton *>("sil");
        QCOMPARE(sil->width(), KwSlidableListView::butonGenisligi(400, 2));
        QTest::mouseClick(sil, Qt::LeftButton);
        QCOMPARE(eylemler, (QList<QPair<int, QString>> { { 7, "sil" } }));
        QCOMPARE(satir.acik(), KwSlidableListView::Kenar::kapali);
        // A drag towards the end with only end actions opens nothing.
        surukle(satir.icerik(), QPoint(100, 20), QPoint(300, 20));
        QCOMPARE(satir.acik(), KwSlidableListView::Kenar::kapali);
    }

    void bolmeOlculeri_data()
    {
        QTest::addColumn<int>("genislik");
        QTest::addColumn<int>("adet");
        QTest::addColumn<int>("buton");
        QTest::newRow("one") << 400 << 1 << 200;
        QTest::newRow("three") << 600 << 3 << 100;
        // With no actions the button width must be 0, so the count cannot simply be used as a
        // divisor. The row above gives 600 / 2 / 3 = 100.
        QTest::newRow("none") << 600 << 0 << 0;
    }

    void bolmeOlculeri()
    {
        QFETCH(int, genislik);
        QFETCH(int, adet);
        QFETCH(int, buton);
        QCOMPARE(KwSlidableListView::bolmeGenisligi(genislik), genislik / 2);
        QCOMPARE(KwSlidableListView::butonGenisligi(genislik, adet), buton);
    }

    void kucukKartBosMetinVerir()
    {
        QStringList gelen;
        KwSmallCard kart(
            "Tahsilat", KwIkon::bina, Qt::blue, [&](const QString &t) { gelen << t; }, QString("Bugün"));
        kart.show();
        QCOMPARE(kart.findChild<QLabel *>("kwSmallCardAltBaslik")->text(), QString("Bugün"));
        QTest::mouseClick(&kart, Qt::LeftButton);
        // A click on the title label has to count as a click on the card around it.
        QTest::mouseClick(kart.findChild<QLabel *>("kwSmallCardBaslik"), Qt::LeftButton);
        QTest::keyClick(&kart, Qt::Key_Return);
        // Click on the card, click on its title and Return each call back once, and each time with
        // an empty text.
        QCOMPARE(gelen, (QStringList { "", "", "" }));
        // Without the last argument no subtitle label is created at all, rather than one left
        // blank.
        KwSmallCard sade("X", KwIkon::bina, Qt::blue, [](const QString &) {});
        QVERIFY(!sade.findChild<QLabel *>("kwSmallCardAltBaslik"));
    }
};

KAV_TEST(KwListeKontrolleriTest)
#include "tst_KwListeKontrolleriTest.moc"
