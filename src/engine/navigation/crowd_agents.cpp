// The walkers: a crowd that steers around each other, plus the rules that end every walk and
// bring walkers back onto the walkable area.
#include <algorithm>
#include <cmath>

#include <DetourCommon.h>

#include "engine/navigation/navigation_state.h"
#include "engine/navigation/navigation_world.h"

namespace engine {
namespace {

// Closer than this to the walkable area counts as on it, metres: the crowd snaps it on.
constexpr float kOnMesh = 0.05f;

bool Finite(glm::vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

bool Zero(const float* v) {
    return v[0] == 0.0f && v[1] == 0.0f && v[2] == 0.0f;
}

dtCrowdAgentParams CrowdParams(const AgentSettings& agent, const NavigationSettings& world) {
    dtCrowdAgentParams params{};
    params.radius = agent.radius;
    params.height = world.agentHeight;
    params.maxAcceleration = agent.maxAcceleration;
    params.maxSpeed = agent.maxSpeed;
    // How far a walker looks for others and for shortcuts along its path, as the crowd's own
    // examples scale them with the radius.
    params.collisionQueryRange = agent.radius * 12.0f;
    params.pathOptimizationRange = agent.radius * 30.0f;
    // No separation: it pushes walkers apart across the whole look-out range, so one standing
    // near a goal keeps others from reaching it.
    params.separationWeight = 0.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    // Right of way: a VIP does not swerve, so it holds its line, and the others, who do, make way.
    if (agent.priority == AgentPriority::Normal) params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    params.obstacleAvoidanceType = 0;
    params.queryFilterType = 0;
    return params;
}

}  // namespace

void NavigationWorld::State::Place(AgentRecord& agent, glm::vec2 position) {
    agent.mode = AgentRecord::Mode::Returning;
    agent.position = position;
    agent.velocity = glm::vec2(0.0f);
    agent.returnPoint.reset();
    dtPolyRef ref = 0;
    glm::vec2 nearest;
    if (!Nearest(position, &ref, &nearest)) return;  // no walkable area yet: waits for one
    if (glm::length(nearest - position) <= kOnMesh) {
        JoinCrowd(agent);
    } else {
        agent.returnPoint = nearest;
    }
}

void NavigationWorld::State::JoinCrowd(AgentRecord& agent) {
    const float position[3] = {agent.position.x, 0.0f, agent.position.y};
    const dtCrowdAgentParams params = CrowdParams(agent.settings, settings);
    // AddAgent keeps the walkers within the crowd's size, so there is always a place.
    agent.crowdIndex = crowd->addAgent(position, &params);
    if (agent.crowdIndex < 0) throw WorldError("the crowd has no place left");
    agent.mode = AgentRecord::Mode::Crowd;
    agent.returnPoint.reset();
    agent.position = Ground(crowd->getAgent(agent.crowdIndex)->npos);
    agent.progressMark = agent.position;
    agent.stuckTime = 0.0f;
    if (agent.destination && !agent.arrived) RequestWalk(agent);
}

void NavigationWorld::State::LeaveCrowd(AgentRecord& agent) {
    if (agent.mode != AgentRecord::Mode::Crowd) return;
    crowd->removeAgent(agent.crowdIndex);
    agent.crowdIndex = -1;
    agent.velocity = glm::vec2(0.0f);
}

void NavigationWorld::State::RequestWalk(AgentRecord& agent) {
    // Plan from the walker's polygon; if a re-bake just replaced it, from the one it is on now.
    dtPolyRef startRef = crowd->getAgent(agent.crowdIndex)->corridor.getFirstPoly();
    glm::vec2 start = agent.position;
    if (!mesh->isValidPolyRef(startRef) && !Nearest(agent.position, &startRef, &start)) {
        startRef = 0;
    }
    dtPolyRef ref = 0;
    glm::vec2 goal;
    if (!startRef || !ReachableGoal(startRef, start, *agent.destination, &ref, &goal)) {
        Arrive(agent);  // nowhere to go from here: the walk ends where it is
        return;
    }
    const float target[3] = {goal.x, 0.0f, goal.y};
    crowd->requestMoveTarget(agent.crowdIndex, ref, target);
    agent.progressMark = agent.position;
    agent.stuckTime = 0.0f;
}

void NavigationWorld::State::Arrive(AgentRecord& agent) {
    agent.arrived = true;
    if (agent.mode == AgentRecord::Mode::Crowd) crowd->resetMoveTarget(agent.crowdIndex);
}

void NavigationWorld::State::ReplanAfterBake() {
    agents.ForEach([&](AgentId, AgentRecord& agent) {
        // The way back may now lead into new equipment: look for it again.
        if (agent.mode == AgentRecord::Mode::Returning) agent.returnPoint.reset();
        if (agent.mode != AgentRecord::Mode::Crowd || !agent.destination || agent.arrived) return;
        const dtCrowdAgent* walker = crowd->getAgent(agent.crowdIndex);
        bool valid = walker->targetRef == 0 || mesh->isValidPolyRef(walker->targetRef);
        const dtPolyRef* path = walker->corridor.getPath();
        for (int i = 0; valid && i < walker->corridor.getPathCount(); ++i) {
            valid = mesh->isValidPolyRef(path[i]);
        }
        if (!valid) RequestWalk(agent);
    });
}

// The crowd's avoidance looks for the velocity with the least penalty for straying from the
// wanted and the current velocity and for running into the obstacles around. With both velocities
// zero, no walker in reach and no edge of the walkable area within a centimetre (the only edge
// that standing still can run into), standing still costs nothing and every other velocity
// costs more: the search would find zero. Those walkers are left out of it; the crowd then takes
// their wanted velocity, zero, as it stands, and every result is the same.
void NavigationWorld::State::FindResting() {
    resting.clear();
    // Right after a bake the crowd moves walkers onto the new polygons before it steers.
    if (bakedSinceUpdate) return;
    standing.clear();
    agents.ForEach([&](AgentId, const AgentRecord& agent) {
        if (agent.mode != AgentRecord::Mode::Crowd) return;
        const float* at = crowd->getAgent(agent.crowdIndex)->npos;
        standing.push_back({at[0], at[2], agent.crowdIndex});
    });
    std::sort(standing.begin(), standing.end(),
              [](const Standing& a, const Standing& b) { return a.x < b.x; });
    const dtQueryFilter* crowdFilter = crowd->getFilter(0);
    for (const Standing& here : standing) {
        dtCrowdAgent* walker = crowd->getEditableAgent(here.crowdIndex);
        if (walker->state != DT_CROWDAGENT_STATE_WALKING ||
            walker->targetState != DT_CROWDAGENT_TARGET_NONE ||
            !(walker->params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) || !Zero(walker->vel) ||
            !Zero(walker->dvel)) {
            continue;
        }
        // The crowd gathers the edges around again once a walker has moved this far, or when
        // their polygons changed; then they are not known here.
        const float range = walker->params.collisionQueryRange;
        if (dtVdist2DSqr(walker->npos, walker->boundary.getCenter()) > dtSqr(range * 0.25f) ||
            !walker->boundary.isValid(query.get(), crowdFilter)) {
            continue;
        }
        bool clear = true;
        for (int i = 0; clear && i < walker->boundary.getSegmentCount(); ++i) {
            const float* segment = walker->boundary.getSegment(i);
            float along = 0.0f;
            clear =
                dtTriArea2D(walker->npos, segment, segment + 3) < 0.0f ||
                dtDistancePtSegSqr2D(walker->npos, segment, segment + 3, along) >= 0.02f * 0.02f;
        }
        // Anyone within reach, at any height, counts: a little wider than the crowd's own test.
        const float reach = range + 0.01f;
        auto other = std::lower_bound(standing.begin(), standing.end(), here.x - reach,
                                      [](const Standing& a, float x) { return a.x < x; });
        for (; clear && other != standing.end() && other->x <= here.x + reach; ++other) {
            if (other->crowdIndex == here.crowdIndex) continue;
            const float dx = other->x - here.x, dz = other->z - here.z;
            clear = dx * dx + dz * dz > reach * reach;
        }
        if (clear) resting.push_back(here.crowdIndex);
    }
}

void NavigationWorld::State::CheckSettings(const AgentSettings& agent) const {
    if (!(agent.radius > 0.0f && agent.radius <= settings.agentRadius)) {
        throw WorldError("a walker's radius must be positive and within the world's clearance");
    }
    if (!(agent.maxSpeed > 0.0f) || !(agent.maxAcceleration > 0.0f) ||
        !std::isfinite(agent.maxSpeed) || !std::isfinite(agent.maxAcceleration)) {
        throw WorldError("a walker's speed and acceleration must be positive");
    }
}

void NavigationWorld::Update(AgentId agent, const AgentSettings& settings) {
    _state->CheckSettings(settings);
    AgentRecord& record = _state->agents.Get(agent, "walker");
    record.settings = settings;
    if (record.mode != AgentRecord::Mode::Crowd) return;  // takes them when it joins
    const dtCrowdAgentParams params = CrowdParams(settings, _state->settings);
    _state->crowd->updateAgentParameters(record.crowdIndex, &params);
}

AgentId NavigationWorld::AddAgent(const AgentSettings& settings, glm::vec2 position) {
    State& s = *_state;
    s.CheckSettings(settings);
    if (!Finite(position)) throw WorldError("a walker's position must be finite");
    if (static_cast<int>(s.agents.size()) >= s.settings.maxAgents) {
        throw WorldError("the crowd is full");
    }
    AgentRecord record;
    record.settings = settings;
    const AgentId id = s.agents.Add(record);
    s.Place(s.agents.Get(id, "walker"), position);
    return id;
}

bool NavigationWorld::Remove(AgentId agent) {
    AgentRecord* record = _state->agents.Find(agent);
    if (!record) return false;
    _state->LeaveCrowd(*record);
    return _state->agents.Remove(agent);
}

int NavigationWorld::agentCount() const {
    return static_cast<int>(_state->agents.size());
}

void NavigationWorld::SetDestination(AgentId agent, glm::vec2 destination) {
    AgentRecord& record = _state->agents.Get(agent, "walker");
    if (!Finite(destination)) throw WorldError("a walker's destination must be finite");
    record.destination = destination;
    record.arrived = false;
    record.progressMark = record.position;
    record.stuckTime = 0.0f;
    if (record.mode == AgentRecord::Mode::Crowd) _state->RequestWalk(record);
}

void NavigationWorld::ClearDestination(AgentId agent) {
    AgentRecord& record = _state->agents.Get(agent, "walker");
    record.destination.reset();
    _state->Arrive(record);
}

bool NavigationWorld::arrived(AgentId agent) const {
    return _state->agents.Get(agent, "walker").arrived;
}

std::optional<glm::vec2> NavigationWorld::destination(AgentId agent) const {
    return _state->agents.Get(agent, "walker").destination;
}

glm::vec2 NavigationWorld::position(AgentId agent) const {
    return _state->agents.Get(agent, "walker").position;
}

glm::vec2 NavigationWorld::velocity(AgentId agent) const {
    return _state->agents.Get(agent, "walker").velocity;
}

void NavigationWorld::Suspend(AgentId agent) {
    AgentRecord& record = _state->agents.Get(agent, "walker");
    _state->LeaveCrowd(record);
    record.mode = AgentRecord::Mode::Suspended;
    record.velocity = glm::vec2(0.0f);
    record.returnPoint.reset();
}

void NavigationWorld::Resume(AgentId agent, glm::vec2 position) {
    AgentRecord& record = _state->agents.Get(agent, "walker");
    if (record.mode != AgentRecord::Mode::Suspended) {
        throw WorldError("only a suspended walker can be resumed");
    }
    if (!Finite(position)) throw WorldError("a walker's position must be finite");
    _state->Place(record, position);
}

bool NavigationWorld::suspended(AgentId agent) const {
    return _state->agents.Get(agent, "walker").mode == AgentRecord::Mode::Suspended;
}

void NavigationWorld::Drive(AgentId agent, glm::vec2 position, glm::vec2 velocity) {
    if (!Finite(position) || !Finite(velocity)) {
        throw WorldError("a driven walker's position and velocity must be finite");
    }
    State& s = *_state;
    AgentRecord& record = s.agents.Get(agent, "walker");
    if (record.mode == AgentRecord::Mode::Suspended) return;
    record.driven = true;
    record.destination.reset();
    record.position = position;
    record.velocity = velocity;
    dtPolyRef ref = 0;
    glm::vec2 nearest;
    if (!s.Nearest(position, &ref, &nearest)) return;  // no walkable area yet
    if (record.mode != AgentRecord::Mode::Crowd) {
        // It goes where it is driven, never walking back onto the floor.
        record.position = nearest;
        s.JoinCrowd(record);
        record.position = position;
    }
    s.Arrive(record);
    // Straight onto the polygon under it, wherever the last step left it.
    dtCrowdAgent* walker = s.crowd->getEditableAgent(record.crowdIndex);
    const float at[3] = {nearest.x, 0.0f, nearest.y};
    const float going[3] = {velocity.x, 0.0f, velocity.y};
    walker->state = DT_CROWDAGENT_STATE_WALKING;
    walker->corridor.reset(ref, at);
    dtVcopy(walker->npos, at);
    // The others read where it goes from these; with no walk, the crowd moves it on at this
    // velocity for the step, so they meet it where it will be.
    dtVcopy(walker->vel, going);
    dtVcopy(walker->dvel, going);
    dtVcopy(walker->nvel, going);
}

void NavigationWorld::Step(float seconds) {
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        throw WorldError("the navigation world steps by a positive, finite time");
    }
    State& s = *_state;
    if (!s.dirty.empty()) BakeTiles(s.settings.tilesPerStep);

    // Walkers coming back onto the walkable area go straight there, through whatever they
    // stood on, then join the crowd.
    s.agents.ForEach([&](AgentId, AgentRecord& agent) {
        if (agent.mode != AgentRecord::Mode::Returning) return;
        if (!agent.returnPoint) {
            s.Place(agent, agent.position);
            if (agent.mode != AgentRecord::Mode::Returning || !agent.returnPoint) return;
        }
        const glm::vec2 way = *agent.returnPoint - agent.position;
        const float distance = glm::length(way);
        const float reach = agent.settings.maxSpeed * seconds;
        if (distance <= reach) {
            agent.velocity = way / seconds;
            agent.position = *agent.returnPoint;
            s.JoinCrowd(agent);
        } else {
            agent.velocity = way / distance * agent.settings.maxSpeed;
            agent.position += agent.velocity * seconds;
        }
    });

    s.FindResting();
    for (int index : s.resting) {
        s.crowd->getEditableAgent(index)->params.updateFlags &= ~DT_CROWD_OBSTACLE_AVOIDANCE;
    }
    s.crowd->update(seconds, nullptr);
    for (int index : s.resting) {
        s.crowd->getEditableAgent(index)->params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    }
    s.bakedSinceUpdate = false;

    s.agents.ForEach([&](AgentId, AgentRecord& agent) {
        if (agent.mode != AgentRecord::Mode::Crowd || agent.driven) return;
        const dtCrowdAgent* walker = s.crowd->getAgent(agent.crowdIndex);
        if (walker->state == DT_CROWDAGENT_STATE_INVALID) {
            // The floor went from under it (equipment set down on it): back to the nearest spot.
            const glm::vec2 where = Ground(walker->npos);
            s.LeaveCrowd(agent);
            s.Place(agent, where);
            return;
        }
        // How fast it really went: a walker shoved aside by another moves without walking, and
        // whatever shows its steps must see that too. A crowd pulled apart at once may jump
        // further in one step than anyone walks; no one is seen faster than its top speed.
        glm::vec2 went = (Ground(walker->npos) - agent.position) / seconds;
        const float speed = glm::length(went);
        if (speed > agent.settings.maxSpeed) went *= agent.settings.maxSpeed / speed;
        agent.position = Ground(walker->npos);
        agent.velocity = went;
        if (!agent.destination || agent.arrived) return;

        if (walker->targetState == DT_CROWDAGENT_TARGET_FAILED) {
            s.Arrive(agent);  // no path at all: the walk ends here
            return;
        }
        if (walker->targetState == DT_CROWDAGENT_TARGET_NONE) {
            s.RequestWalk(agent);  // the crowd lost the goal when the floor changed
        } else if (walker->targetState == DT_CROWDAGENT_TARGET_VALID) {
            // The last corner is the goal, or the reachable point nearest it.
            const int n = walker->ncorners;
            const bool atEnd =
                n == 0 || ((walker->cornerFlags[n - 1] & DT_STRAIGHTPATH_END) &&
                           glm::length(Ground(&walker->cornerVerts[(n - 1) * 3]) -
                                       agent.position) <= s.settings.arrivalDistance);
            if (atEnd) {
                s.Arrive(agent);
                return;
            }
        }
        // No headway for a while: stuck in a crowd, the walk ends where it stands.
        if (glm::length(agent.position - agent.progressMark) >= s.settings.stuckDistance) {
            agent.progressMark = agent.position;
            agent.stuckTime = 0.0f;
        } else {
            agent.stuckTime += seconds;
            if (agent.stuckTime >= s.settings.stuckSeconds) s.Arrive(agent);
        }
    });
}

}  // namespace engine
