/*
 * Shows the stock count records of one product in a table, loading them when the panel first
 * becomes visible. showEvent or setUrunId starts sayimListesiMetod, which stores the answer in
 * m_satirlar, has ciz fill the table and then signals yuklendi. m_yuklendi records that the
 * current product has been asked for, not that its answer has arrived. The page class below puts
 * the same panel under a title bar.
 */
#include "GecmisSayimListesiWidget.h"

#include "KavDeger.h"
#include "KavMetin.h"
#include "KavTarih.h"
#include "KwAppBar.h"
#include "Ortak.h"
#include "Static.h"

#include <QHeaderView>
#include <QPointer>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

GecmisSayimListesiWidget::GecmisSayimListesiWidget(qint64 urunId, QWidget *parent)
    : QWidget(parent), m_urunId(urunId), m_tablo(new QTableWidget(0, 7))
{
    setObjectName(L("gecmisSayimListesi"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    m_tablo->setObjectName(L("gecmisSayimTablosu"));
    m_tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tablo->verticalHeader()->hide();
    QStringList basliklar;
    // The order of these keys is the column order; ciz fills its cells by position, so both lists
    // must change together, along with the 7 columns set above.
    for (const char *k : { "depo", "durum", "kodu", "malzeme", "birim", "miktar", "tarih" })
        basliklar << Static::getLangData(L(k));
    m_tablo->setHorizontalHeaderLabels(basliklar);
    QFont f = m_tablo->horizontalHeader()->font();
    f.setBold(true);
    f.setPointSize(12);
    m_tablo->horizontalHeader()->setFont(f);
    l->addWidget(m_tablo);
}

// On screen, the new product is asked for at once. Hidden, the flag is cleared so that the next
// showEvent does it, which saves requests for products nobody looks at. The same id again does
// nothing, so this cannot serve as a refresh.
void GecmisSayimListesiWidget::setUrunId(qint64 urunId)
{
    if (urunId == m_urunId)
        return;
    m_urunId = urunId;
    if (isVisible())
        sayimListesiMetod();
    else
        m_yuklendi = false;
}

// Show events come again each time the panel is hidden and shown, so the flag limits the load to
// the first one for a product.
void GecmisSayimListesiWidget::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (m_yuklendi)
        return;
    m_yuklendi = true;
    sayimListesiMetod();
}

QCoro::Task<void> GecmisSayimListesiWidget::sayimListesiMetod()
{
    QPointer<GecmisSayimListesiWidget> ben(this);
    // Set before the wait and also here, since this method can be called directly: a show event
    // during the request then sends no second one.
    m_yuklendi = true;
    // The id is kept aside because m_urunId can change during the wait. If 5 was asked for and the
    // panel has moved to 8, the answer for 5 is dropped.
    const qint64 istenen = m_urunId;
    const KavHttp::Form form { { L("urunID"), QString::number(istenen) } };
    const IslemSonucu c = co_await m_http.httpPost(L("/Malzeme/SayimListesiUrunBazli"), form);
    // a slower answer for the product shown before never overwrites the newer one
    if (!ben || istenen != m_urunId)
        co_return;
    m_satirlar = c.SonucJSON.toList();
    ciz();
    Q_EMIT yuklendi();
}

QString GecmisSayimListesiWidget::tarihMetni(const QVariant &tarih)
{
    const auto t = KavTarih::oku(tarih.toString());
    if (!t)
        return tarih.toString();
    return Ortak::tarihGoster(t->zaman, true);
}

// A missing value reads as false and so as waiting; 1 or true gives "tamamlandi".
QString GecmisSayimListesiWidget::durumAnahtari(const QVariant &isSync)
{
    return isSync.toBool() ? L("tamamlandi") : L("bekliyor");
}

void GecmisSayimListesiWidget::ciz()
{
    // Setting the count first removes rows left over from a longer earlier list. The remaining
    // cells are replaced below, and the table deletes the old items itself.
    m_tablo->setRowCount(int(m_satirlar.size()));
    for (int i = 0; i < m_satirlar.size(); ++i) {
        const QVariantMap s = m_satirlar.at(i).toMap();
        const QStringList hucreler { s.value(L("DEPO")).toString(),
            Static::getLangData(durumAnahtari(s.value(L("IS_SYNC")))), s.value(L("CODE")).toString(),
            s.value(L("NAME")).toString(), s.value(L("BIRIM")).toString(), s.value(L("AMOUNT")).toString(),
            tarihMetni(s.value(L("DATE"))) };
        for (int j = 0; j < hucreler.size(); ++j)
            m_tablo->setItem(i, j, new QTableWidgetItem(hucreler.at(j)));
    }
    m_tablo->resizeColumnsToContents();
}

// Nothing is requested here: the panel loads through its own showEvent once the page is shown. A
// record without STOCKREF passes -1 as the product id.
GecmisSayimListesiPage::GecmisSayimListesiPage(QVariantMap sayimKaydi, QWidget *parent)
    : QWidget(parent)
    , m_panel(new GecmisSayimListesiWidget(KavDeger::tamsayi(sayimKaydi.value(L("STOCKREF")), -1)))
{
    setObjectName(L("gecmisSayimListesiPage"));
    auto *l = new QVBoxLayout(this);
    l->addWidget(new KwAppBar(this, sayimKaydi.value(L("NAME")).toString(), KwAppBar::Gorunum::Sade));
    // the table scrolls sideways itself
    l->addWidget(m_panel, 1);
}
