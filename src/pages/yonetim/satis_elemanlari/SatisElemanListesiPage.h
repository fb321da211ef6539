#pragma once

#include <QList>
#include <QVariantMap>
#include <QWidget>

// The salesman picker: the first page of the local salesmen, closed with the tapped row.
class SatisElemanListesiPageState
{
public:
    // The rows of M_SLSMAN, as many as the page size.
    void yukle();

    QList<QVariantMap> satirlar;
};

class SatisElemanListesiPage : public QWidget
{
    Q_OBJECT
public:
    explicit SatisElemanListesiPage(QWidget *parent = nullptr);

    const SatisElemanListesiPageState &durum() const { return m_durum; }

private:
    SatisElemanListesiPageState m_durum;
};
