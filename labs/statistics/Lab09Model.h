#pragma once
// TLab09Model: the correlation and regression lab without its window. A
// table of paired observations under a letter header row; the learner picks
// the first series X and the second series Y (columns, 1-based, 0 = none);
// the lab gives the sample correlation coefficient r, its critical value
// for the significance level alpha (from Student's t), the least-squares
// line y = k x + c of Y on X, and draws the learner's own line y = a x + b.
//
// The correlation reads a cell only as a number with a point (2.5); the
// means and deviations divide by n, the number of data rows, also when some
// cells do not read; the covariance takes the rows where both cells read.
//
// The lab file, after the data file name: n, the columns, X and Y; alpha;
// a and b; cx, cy, sx, sy.
#include "SampleLabModel.h"

#include <string>
#include <vector>

// The correlation of paired observations as the lab computes it: the
// means and the deviations divide by n, r and the slope are 0 when a series
// does not vary, the line is y = Slope x + Intercept.
struct TCorrelation {
    double R = 0;
    double Covariance = 0;
    double Slope = 0;
    double Intercept = 0;
};
// From n pairs (x[i], y[i]) already read; the same figures as the table
// gives when every cell of both series reads. n = 0 gives all 0.
TCorrelation Correlation(const std::vector<double>& x, const std::vector<double>& y);

class TLab09Model final : public TSampleLabModel {
public:
    TLab09Model();

    int SeriesX() const { return X; }
    int SeriesY() const { return Y; }
    // The chosen series (1-based; 0 or a column beyond the table = none).
    void SetSeries(int x, int y);

    double Alpha() const { return AlphaValue; }
    // A level is taken only inside (0; 1); false (the old one stays) else.
    bool SetAlpha(double alpha);

    // The learner's line.
    double LineA = 0;
    double LineB = 0;

    // Computes r, the regression line and the critical value.
    void UpdateCorrelation();
    // True when both series are chosen and the table has data rows.
    bool HasResult() const { return Valid; }
    double R() const { return RValue; }
    double Covariance() const { return Cov; }
    // The regression line y = Slope x + Intercept.
    double Slope() const { return K; }
    double Intercept() const { return C; }
    // NaN-free: valid only from 3 data rows on (1 degree of freedom).
    bool HasCritical() const { return Valid && Rows >= 3; }
    double RCritical() const { return RCrit; }

    // As shown (cp1251): r and r_cr with 3 decimals, "—" when there is
    // none; the regression line "y = 0,600x + 2,200".
    std::string RText() const;
    std::string RCriticalText() const;
    std::string RegressionText() const;

    // One cell as the correlation reads it: a number with a point.
    static bool ReadPairCell(const std::string& cell, double& value);
    // The pairs of the data rows whose X and Y cells both read.
    std::vector<std::pair<double, double>> Points() const;

    void Load(const std::vector<std::string>& lines, const std::string& fileName = {}) override;
    std::vector<std::string> Save(const std::string& titleLine) const override;

private:
    void SampleChanged() override { UpdateCorrelation(); }

    int X = 0;
    int Y = 0;
    double AlphaValue = 0.05;
    bool Valid = false;
    int Rows = 0;
    double RValue = 0;
    double Cov = 0;
    double K = 0;
    double C = 0;
    double RCrit = 0;
};
