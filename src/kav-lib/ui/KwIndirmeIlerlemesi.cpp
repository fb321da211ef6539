#include "KwIndirmeIlerlemesi.h"

#include "IndirmeIlerlemesi.h"
#include "Static.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

KwIndirmeIlerlemesi::KwIndirmeIlerlemesi(QWidget *parent)
    : QWidget(parent)
    , m_satirlar(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("indirmeIlerlemesi"));
    connect(&IndirmeIlerlemesi::ortak(), &IndirmeIlerlemesi::degisti, this, &KwIndirmeIlerlemesi::yenile);
    yenile();
}

void KwIndirmeIlerlemesi::yenile()
{
    const IndirmeIlerlemesi &ilerleme = IndirmeIlerlemesi::ortak();
    // the running modules, then those whose last run failed: the failure stays told
    // until the module runs again
    QStringList surenler = ilerleme.surenler();
    for (const QString &kod : ilerleme.basarisizlar())
        if (!surenler.contains(kod))
            surenler << kod;
    // one label and one bar per module, made again only when the set changes
    if (property("kwModuller").toStringList() != surenler) {
        while (QLayoutItem *i = m_satirlar->takeAt(0)) {
            delete i->widget();
            delete i;
        }
        for (const QString &kod : surenler) {
            auto *metin = new QLabel;
            metin->setObjectName(QStringLiteral("indirmeMetni_") + kod);
            auto *cubuk = new QProgressBar;
            cubuk->setObjectName(QStringLiteral("indirmeCubugu_") + kod);
            cubuk->setTextVisible(false);
            cubuk->setMaximumHeight(8);
            m_satirlar->addWidget(metin);
            m_satirlar->addWidget(cubuk);
        }
        setProperty("kwModuller", surenler);
    }
    for (const QString &kod : surenler) {
        const IndirmeIlerlemesi::Durum d = ilerleme.durum(kod);
        if (auto *metin = findChild<QLabel *>(QStringLiteral("indirmeMetni_") + kod))
            metin->setText(d.ad + QStringLiteral(": ")
                + (d.suruyor ? IndirmeIlerlemesi::satirMetni(d)
                             : Static::getLangData(QStringLiteral("indirme_basarisiz"))));
        if (auto *cubuk = findChild<QProgressBar *>(QStringLiteral("indirmeCubugu_") + kod)) {
            cubuk->setVisible(d.suruyor);
            // no end known while the answer is received: a moving bar
            cubuk->setRange(0, d.yuzde < 0 ? 0 : 100);
            if (d.yuzde >= 0)
                cubuk->setValue(d.yuzde);
        }
    }
    // never shown as a window of its own before it has a place
    if (surenler.isEmpty())
        hide();
    else if (parentWidget())
        show();
}
