#pragma once

// Everything a page needs to build charts.
#include "gui/color.h"
#include "widgets/chart/area_chart.h"
#include "widgets/chart/bar_chart.h"
#include "widgets/chart/chart_data.h"
#include "widgets/chart/line_chart.h"
#include "widgets/chart/risk_gauge.h"
