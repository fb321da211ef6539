#pragma once

#include "KavHttp.h"

#include <QVariantList>
#include <QVariantMap>
#include <QWidget>
#include <qcoro/qcorotask.h>

class QTableWidget;

// The count records of one product in every warehouse, as the service holds them.
class GecmisSayimListesiWidget : public QWidget
{
    Q_OBJECT
public:
    explicit GecmisSayimListesiWidget(qint64 urunId, QWidget *parent = nullptr);

    qint64 urunId() const { return m_urunId; }
    // Another product: the rows are asked again when the panel is on screen.
    void setUrunId(qint64 urunId);
    QCoro::Task<void> sayimListesiMetod();

    const QVariantList &satirlar() const { return m_satirlar; }
    QTableWidget *tablo() const { return m_tablo; }

    // "2024-03-05T14:07:00" -> "05/03/2024 14:07"; an unreadable value as it came.
    static QString tarihMetni(const QVariant &tarih);
    // The language key of a record's state.
    static QString durumAnahtari(const QVariant &isSync);

Q_SIGNALS:
    void yuklendi();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void ciz();

    qint64 m_urunId;
    bool m_yuklendi = false;
    KavHttp m_http;
    QVariantList m_satirlar;
    QTableWidget *m_tablo;
};

// The panel alone for a row of the counting list: {NAME, STOCKREF}.
class GecmisSayimListesiPage : public QWidget
{
    Q_OBJECT
public:
    explicit GecmisSayimListesiPage(QVariantMap sayimKaydi, QWidget *parent = nullptr);

    GecmisSayimListesiWidget *panel() const { return m_panel; }

private:
    GecmisSayimListesiWidget *m_panel;
};
