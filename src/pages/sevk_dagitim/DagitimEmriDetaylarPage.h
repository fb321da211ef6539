#pragma once

#include "DagitimListePage.h"
#include "DagitimYonetimPage.h"

#include <QDateTime>

// The lines of one delivery order: the ERP dispatch notes its trip delivers.
class DagitimEmriDetaylarPageState : public DagitimListeState
{
    Q_OBJECT
public:
    explicit DagitimEmriDetaylarPageState(
        QVariantMap emir, const QDateTime &simdi = QDateTime::currentDateTime(), QObject *parent = nullptr);

    const QVariantMap &emir() const { return m_emir; }
    const QVariantMap &yeniSatir() const { return m_sablon; }

    QCoro::Task<void> detaylariGetir(QWidget *context = nullptr) { return yukle(context); }
    // A row: its line editor; none: the dispatch-note picker. The lines reload afterwards.
    QCoro::Task<void> detayYonetimModal(QWidget *context, std::optional<QVariantMap> satir);
    // Adds one waiting line per picked dispatch note, in the picked order, then reloads once.
    QCoro::Task<void> irsaliyeSecModal(QWidget *context);
    QCoro::Task<IslemSonucu> ekleGuncelle();

protected:
    QString yol() const override { return QStringLiteral("/Belge/DagitimEmriDetayListesi"); }
    KavHttp::Form form() const override;

private:
    QVariantMap m_emir;
    QVariantMap m_sablon;
    QDateTime m_acilis;
};

class DagitimEmriDetaylarPage : public DagitimListePage
{
    Q_OBJECT
public:
    explicit DagitimEmriDetaylarPage(QVariantMap emir, QWidget *parent = nullptr);
    DagitimEmriDetaylarPageState *state() const { return static_cast<DagitimEmriDetaylarPageState *>(m_liste); }

    static KwCells sutunlar();
    void satirAc(const QVariantMap &satir) override;
    void ekle() override;
};

// Records the delivery of a line, or sets it back to waiting.
class DagitimEmriDetayYonetimPageState : public DagitimYonetimState
{
    Q_OBJECT
public:
    explicit DagitimEmriDetayYonetimPageState(
        QVariantMap satir, const QDateTime &simdi = QDateTime::currentDateTime(), QObject *parent = nullptr);

    // Reads the line; an opened line is always offered as delivered. False when it could
    // not be read: the editor then holds no line to save.
    QCoro::Task<bool> alanlariDoldur();
    bool okundu() const { return m_okundu; }
    void durumSec(const QString &deger);
    void tarihSecildi(const QVariant &deger);
    static QVariantList durumlar();

protected:
    bool hazir() const override { return m_okundu; }

private:
    QVariantMap m_satir;
    bool m_okundu = false;
};

class DagitimEmriDetayYonetimPage : public DagitimYonetimPage
{
    Q_OBJECT
public:
    explicit DagitimEmriDetayYonetimPage(QVariantMap satir, QWidget *parent = nullptr);
    DagitimEmriDetayYonetimPageState *state() const
    {
        return static_cast<DagitimEmriDetayYonetimPageState *>(m_yonetim);
    }

protected:
    void formuCiz(QVBoxLayout *form) override;

private:
    QCoro::Task<void> ac();
    QVariantList m_durumlar;
};
