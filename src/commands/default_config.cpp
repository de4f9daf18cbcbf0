#include "commands/default_config.h"

namespace talvora {

// clang-format off
const std::string_view DEFAULT_CONFIG = R"json({
  "domains": {
    "liquidity": {
      "features": ["turnover", "volume_share"],
      "weights": [0.6, 0.4]
    },
    "correlation": {
      "features": ["corr_btc"],
      "weights": [1.0]
    },
    "narrative": {
      "features": ["dominance"],
      "weights": [1.0]
    },
    "regulation": {
      "features": ["volatility"],
      "weights": [1.0]
    },
    "infrastructure": {
      "features": ["volatility"],
      "weights": [1.0]
    },
    "participant_base": {
      "features": ["volume_share"],
      "weights": [1.0]
    }
  },
  "envelope": {
    "baseline_window": 60,
    "tolerance_std": 2.0,
    "method": "robust"
  },
  "features": {
    "scales": [7, 14, 30],
    "scale_decay": 20.0,
    "correlation_method": "spearman"
  },
  "violation": {
    "persistence_window": 5,
    "decay": 0.85
  },
  "stress_thresholds": {
    "low": 0.2,
    "medium": 0.6,
    "high": 1.2
  },
  "evi": {
    "cost_ratio": 6.0,
    "domain_severities": {
      "liquidity": 0.7,
      "correlation": 0.4,
      "narrative": 0.5,
      "regulation": 0.8,
      "infrastructure": 0.9,
      "participant_base": 0.3
    },
    "eta_tau": 0.01,
    "crisis_multiplier": 5.0,
    "rate_multiplier": 2.0,
    "crisis_min_severity": 0.3
  },
  "entropy": {
    "alpha": 2.0,
    "profile_alphas": [0.5, 1.0, 2.0]
  },
  "gas": {
    "omega": 0.01,
    "alpha": 0.05,
    "beta": 0.95
  },
  "divergence": {
    "wasserstein_window": 30,
    "wasserstein_threshold": 0.5
  },
  "conformal": {
    "confidence": 0.95,
    "gamma": 0.01,
    "calibration_window": 30
  },
  "mmd": {
    "window": 30,
    "sigma": 1.0,
    "threshold": 0.1
  },
  "energy": {
    "window": 30,
    "threshold": 0.5
  },
  "hurst": {
    "window": 100
  },
  "tail_dependence": {
    "quantile": 0.95
  },
  "spectral": {
    "window": 60
  }
}
)json";
// clang-format on

}  // namespace talvora
